// The base of both docklet kinds: loads the docklet library from a sub-folder of the
// docklets folder, keeps the docklet's folder, label and two arguments, resolves image
// paths relative to the docklet's folder, reads and writes the docklet keys of the item
// list and keeps the menu a docklet hands over for its context menu.
#pragma once

#include <functional>
#include <memory>

#include "engine/DockletNesting.h"
#include "engine/ZTDockItem.h"
#include "foundation/ModuleHolder.h"

class ZTDockItemDocklet : public ZTDockItem {
public:
    explicit ZTDockItemDocklet(tolvane::ZTDock* dock);
    // A copy shares the library handle (it is not loaded again) and starts without a menu.
    ZTDockItemDocklet(const ZTDockItemDocklet& other);
    // Deletes the icon copy and the menu; the library is not freed here.
    ~ZTDockItemDocklet() override;

    ZTDockItem* Clone() override = 0;
    bool SetImage(Gdiplus::Bitmap* bitmap) override;
    bool SetIcon(const wchar_t* path) override;
    bool LoadFromSection(ZParserINI::Section* section) override;
    void SaveToStream(std::wostream& stream) override;
    bool BuildContextMenu(HMENU menu) override;
    HMODULE GetModule() override { return module.GetHandle(); }
    bool IsInitialized() override { return initialised; }
    bool SetName(const wchar_t* text) override;
    void SetArgument(const wchar_t* text, int index) override;
    bool SetIconPath(const wchar_t* path) override;
    CString GetName() override { return label; }
    CString GetShellPath() override;
    CString GetLink() override { return GetDllPath(); }
    CString GetArgument(int index) override;
    Gdiplus::Bitmap* GetIconImage() override { return iconImage; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool Unload() override;
    bool MarkInitialized() override;
    virtual CString ResolveImagePath(const wchar_t* path);
    virtual void BindEntryPoints() = 0;

    // The library's path: folder + file name, '/' separators.
    CString GetDllPath() const;
    // Keeps a copy of the docklet's menu for the next context menu (nothing for a non-menu).
    void SetDockletMenu(HMENU menu);

    // Probes a library without running its code: second kind exports "OnInitialize"; first
    // kind exports "OnGetInformation" and "OnCreate". False when it does not load.
    static bool IsSecondKindDll(const wchar_t* path);
    static bool IsFirstKindDll(const wchar_t* path);

    CModuleT<false> module;
    CString dllName;
    CString folder;
    CString label;
    HMENU dockletMenu = nullptr;
    bool isNew = true;
    bool menuPending = false;
    bool initialised = false;
    // The item list named a library that did not load (renamed, deleted, on a drive that is
    // not there): the item keeps what was read so that it comes back with the library.
    bool libraryMissing = false;
    int version = 1;
    CString author;
    CString versionText;
    CString notes;
    CString dockletArg1;
    CString dockletArg2;
    Gdiplus::Bitmap* iconImage = nullptr;
    // How deep the dock is inside the docklet's code; shared with copies of the item, which
    // share the library. Every call into the docklet holds a tolvane::DockletCall on it.
    std::shared_ptr<tolvane::DockletNesting> busy = std::make_shared<tolvane::DockletNesting>();

protected:
    // Forgets the library without freeing it: entry points, module and window are cleared.
    // Used when another item that shared the library (a copy with the same id) freed it.
    virtual void ForgetLibrary();
    // Every other item with this id forgets the library (it was freed through this one).
    void ForgetSiblings();
    // Lets go of the library: at once when no call is inside the docklet, otherwise when the
    // outermost call returns; last (the docklet's own end) runs just before it is freed.
    void FreeLibraryAfterCalls(std::function<void()> last);
    // The dock's program folder ('/' separators, trailing '/'), empty without options.
    CString AppFolder() const;

private:
    CString shellPath;
};

namespace tolvane {

// A 32-bit ARGB copy of a picture made by another module, drawn into a new bitmap so that
// no virtual function of the foreign object is called; null when it cannot be made.
Gdiplus::Bitmap* CopyForeignImage(Gdiplus::Image* picture);

} // namespace tolvane
