// One icon of the dock and the base of every item kind: its rectangles, its picture at full
// and at unmagnified size, its link, its flags and the queue of its running animations. The
// shortcut kind is this class itself; the other kinds derive from it and share its table of
// virtual operations.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>
#include <gdiplus.h>

#include <list>
#include <map>
#include <ostream>

#include "engine/ItemPictureCache.h"
#include "engine/ItemRect.h"
#include "foundation/ParserINI.h"
#include "kit/String.h"

class ZTDockOptions;
class ZTDockTheme;
namespace tolvane {
class ZTDock;
class ZTItemOperation;
} // namespace tolvane

class ZTDockItem : public tolvane::ItemRect {
public:
    explicit ZTDockItem(tolvane::ZTDock* dock);
    ZTDockItem(const ZTDockItem& other);
    ZTDockItem& operator=(const ZTDockItem&) = delete;

    // The virtual operations, in the order every kind shares.
    ~ZTDockItem() override;
    virtual ZTDockItem* Clone();
    virtual bool SetImage(Gdiplus::Bitmap* bitmap);
    virtual bool SetIcon(const wchar_t* path);
    virtual void UpdateScaledImage();
    virtual void SetPosition(int x, int y, bool alsoCurrent);
    virtual bool LoadFromSection(ZParserINI::Section* section);
    virtual bool Draw(Gdiplus::Graphics* graphics, const RECT* painted, int x, int y, int width, int height);
    virtual void SaveToStream(std::wostream& stream);
    virtual bool BuildContextMenu(HMENU menu);
    virtual HCURSOR GetCursor(POINT point);
    virtual HMODULE GetModule();
    virtual bool IsInitialized();
    virtual bool HitTest(POINT point);
    virtual bool AcceptsDrop(IDataObject* data);
    virtual bool SetName(const wchar_t* text);
    virtual void SetArgument(const wchar_t* text, int index);
    virtual bool SetIconPath(const wchar_t* path);
    virtual CString GetName();
    virtual CString GetShellPath();
    virtual CString GetLink();
    virtual CString GetArgument(int index);
    virtual Gdiplus::Bitmap* GetImage();
    virtual Gdiplus::Bitmap* GetIconImage();
    virtual bool OwnsWindow(HWND hwnd);
    virtual bool HasOperation(int kind);
    virtual bool HasOperations();
    virtual bool StepOperations();
    virtual void AddOperation(tolvane::ZTItemOperation* operation, int kind, bool lock);
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool ComposeDockletImage(Gdiplus::Image* picture);
    virtual bool CreateDocklet();
    virtual bool Unload();
    virtual bool QueryLabel();
    virtual bool QueryArgument(int index, bool takeBack);
    virtual bool QueryShowCommand();
    virtual bool QueryIcon();
    virtual int QueryVersion();
    virtual bool QueryInformation();
    virtual bool DropFiles(HDROP drop);
    virtual bool MarkInitialized();
    // event: 0 left click, 1 right click, 2 middle click, 3 long press.
    virtual bool OnMouseEvent(int event, int x, int y, int* handled);
    virtual bool OnDoubleClick(int unused, int x, int y);
    virtual bool OnRemove();

    void SetLink(const wchar_t* path);
    int SetShowCommand(const wchar_t* word);
    CString GetShowCommandText() const;
    void SetSameInstance(bool value) { sameInstance = value; }
    void SetPressed(bool value) { pressed = value; }
    void SetRunning(bool value) { running = value; }
    // The item's place on the screen from its current rectangle, {x, y, width, height}.
    tolvane::RowRect& GetScreenRect(tolvane::RowRect& out);
    void ClearOperations();
    void Initialize();
    // The destination becomes a 32-bit ARGB copy of the source (null for a null source).
    static void CopyBitmap(Gdiplus::Bitmap** destination, Gdiplus::Bitmap* source);

    // Where the item's picture goes for the painted rectangle (x, y, width, height), the one
    // rule of Draw and of the dock's composed frames: the rectangle itself, or while
    // keepAspect is set (and the item is not pressed: the darkened picture covers the whole
    // rectangle) the square of its extent along the dock, centred across it.
    Gdiplus::Rect PictureRect(int x, int y, int width, int height) const;
    // The pressed look, for both painters: red, green and blue halved, alpha kept.
    static void SetPressedLook(Gdiplus::ImageAttributes& attributes);
    // Whether Draw draws the running indicator for that rectangle; if so, which of the theme's
    // four indicator pictures and where, at its natural size. The indicator keeps its rest
    // place while the item bounces and stays inside the painted surface (when one is given).
    bool IndicatorPlace(const RECT* painted, int x, int y, int width, int height, int& picture,
                        Gdiplus::Rect& place) const;

    // Building context menus: the shell's menu of the target at the top of the menu (null
    // when there is none), copies of the dock menu's parts, the settings part's marks.
    IContextMenu* BuildShellMenu(HMENU menu);
    static void CopyMenu(HMENU target, HMENU source);
    void FillSettingsMenu(HMENU menu);
    static void CheckPosition(int position, HMENU menu);
    static void DestroySubMenus(HMENU menu);

    int index = 0;
    int type = 0;
    int moveOffset = 0;
    int bounceOffset = 0;
    INT_PTR id;
    int scaledWidth = 0;
    int scaledHeight = 0;
    tolvane::ZTDock* dock;
    Gdiplus::Bitmap* image = nullptr;
    Gdiplus::Bitmap* scaledImage = nullptr;
    CString name;
    CString iconPath;
    CString linkExpanded;
    CString linkKey;
    CString link;
    CString arguments;
    CString workFolder;
    int showCommand = 1;
    bool visible = true;
    bool indicatorVisible = true;
    bool pressed = false;
    bool keepAspect = false;
    bool running = false;
    bool idle = true;
    bool poofs = true;
    bool sameInstance = false;
    bool savable = true;
    bool hasShellMenu = true;
    bool editing = false;
    HWND window = nullptr;
    IContextMenu* shellMenu = nullptr;
    std::map<int, std::list<tolvane::ZTItemOperation*>> operations;

    // Counts the changes of the item's pictures (every UpdateScaledImage), so that the dock's
    // painting knows when what it keeps of them is out of date.
    unsigned pictureVersion = 0;
    // The pictures as the dock last painted them (a copy of the item starts without).
    tolvane::ItemPictureCache pictureCache;

protected:
    // The dock's options and theme, or null without a dock.
    ZTDockOptions* Options() const;
    ZTDockTheme* Theme() const;
    // Fills the base's keys into a section named "ZTDockItem" (kinds add theirs after them).
    void FillSection(ZParserINI::Section& section);
};

namespace tolvane {

// Upper-cases a path the way every path key of the dock is built (CharUpperW, so that
// non-ASCII letters match too).
CString UpperPathKey(const wchar_t* path);

} // namespace tolvane
