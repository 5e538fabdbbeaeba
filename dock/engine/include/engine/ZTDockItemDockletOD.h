// First-kind docklets: the library lives in a hidden window of the dock's making, gets its
// settings through a temporary INI file, is called through WINAPI entry points and calls
// back through the dock program's exported Docklet* functions.
#pragma once

#include <memory>

#include "engine/DockletEntryPoints.h"
#include "engine/DockletNesting.h"
#include "engine/ZTDockItemDocklet.h"

class ZTDockItemDockletOD : public ZTDockItemDocklet {
public:
    explicit ZTDockItemDockletOD(tolvane::ZTDock* dock);
    ZTDockItemDockletOD(const ZTDockItemDockletOD& other);
    ~ZTDockItemDockletOD() override;

    ZTDockItem* Clone() override;
    bool SetIcon(const wchar_t* path) override;
    bool LoadFromSection(ZParserINI::Section* section) override;
    void SaveToStream(std::wostream& stream) override;
    bool AcceptsDrop(IDataObject* data) override;
    bool DropFiles(HDROP drop) override;
    bool ComposeDockletImage(Gdiplus::Image* picture) override;
    bool CreateDocklet() override;
    bool Unload() override;
    bool QueryInformation() override;
    bool OnMouseEvent(int event, int x, int y, int* handled) override;
    bool OnDoubleClick(int unused, int x, int y) override;
    void BindEntryPoints() override;

    // The procedure of every first-kind docklet window.
    static LRESULT CALLBACK DockletWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    static constexpr wchar_t kClassName[] = L"ZTDockDockletClassOD";
    static constexpr wchar_t kDefaultIniFile[] = L"dockletstemp.ini";
    static constexpr wchar_t kDefaultIniGroup[] = L"DockletOD";

    docklet_od::OnGetInformation onGetInformation = nullptr;
    docklet_od::OnCreate onCreate = nullptr;
    docklet_od::OnSave onSave = nullptr;
    docklet_od::OnDestroy onDestroy = nullptr;
    docklet_od::OnExportFiles onExportFiles = nullptr;
    docklet_od::OnPointerEvent onLeftButtonClick = nullptr;
    docklet_od::OnPointerEvent onDoubleClick = nullptr;
    docklet_od::OnPointerEvent onLeftButtonHeld = nullptr;
    docklet_od::OnPointerEvent onRightButtonClick = nullptr;
    docklet_od::OnConfigure onConfigure = nullptr;
    docklet_od::OnAcceptDropFiles onAcceptDropFiles = nullptr;
    docklet_od::OnDropFiles onDropFiles = nullptr;
    docklet_od::OnProcessMessage onProcessMessage = nullptr;
    void* dockletData = nullptr;
    CString configIniFile;
    CString configIniGroup;
    CString settingsText;
    Gdiplus::Bitmap* dockletPicture = nullptr;

protected:
    void ForgetLibrary() override;

private:
    void ClearEntryPoints();
    // The item's section as the item list held it, for a docklet whose library is missing.
    void SaveAsRead(std::wostream& stream);
    // The item-relative pointer and the item's size for the mouse entry points.
    void PointerInItem(int x, int y, POINT& point, SIZE& size);
    // The system's text for the last error, in a box with the dock's caption.
    static void ReportLastError();
};
