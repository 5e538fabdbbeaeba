// The dragged item: a copy of the item and its half-transparent drag picture, with the
// operations the dock uses while dragging. The model's own drag item shows nothing; the
// dock window's (ZTDockWndDrag) shows the picture at the mouse and plays the poof.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <functional>

class ZTDockItem;

namespace tolvane {

class ZTDock;

class ZTDockDragItem {
public:
    explicit ZTDockDragItem(ZTDock* dock);
    virtual ~ZTDockDragItem();
    ZTDockDragItem(const ZTDockDragItem&) = delete;
    ZTDockDragItem& operator=(const ZTDockDragItem&) = delete;

    virtual bool Init() { return true; }
    // Answers whether the window was visible before.
    virtual bool Show(bool) { return true; }
    virtual void GetRect(RECT* out);
    virtual bool Update(const RECT&) { return true; }
    virtual bool MoveTo(int, int) { return true; }
    // Answers whether a poof plays.
    virtual bool Vanish() { return CanPoof(); }
    virtual HWND GetWindowHandle() { return nullptr; }

    // Hides the drag item when the scope ends, however it ends.
    class HideOnReturn {
    public:
        explicit HideOnReturn(ZTDockDragItem* item) : item(item) {}
        ~HideOnReturn() { item->Show(false); }
        HideOnReturn(const HideOnReturn&) = delete;
        HideOnReturn& operator=(const HideOnReturn&) = delete;

    private:
        ZTDockDragItem* item;
    };

    void SetItem(ZTDockItem* item);
    ZTDockItem* CloneItem();
    void SetIndex(int index);
    int GetIndex() const;
    // Whether a poof may play; hides the picture when not. The clone is unloaded always.
    bool CanPoof();
    // Plays the theme's poof frames into a picture over the rectangle; each frame goes to show.
    static void PlayPoof(Gdiplus::Bitmap* poofImage, Gdiplus::Bitmap* picture, DWORD frameDelayMs,
                         const std::function<void()>& show);

    ZTDock* dock;
    Gdiplus::Bitmap* dragPicture = nullptr;
    ZTDockItem* clone = nullptr;
    int sourceIndex = -1;
    bool active = false;
    bool inDock = true;
    int grabX = 0;
    int grabY = 0;
    bool left = false;
};

} // namespace tolvane
