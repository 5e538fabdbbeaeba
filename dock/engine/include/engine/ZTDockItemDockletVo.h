// Second-kind docklets: driven through cdecl entry points (initialise, paint, label,
// arguments, icon, mouse, drops); they answer through Brindle, which sends the dock
// window messages addressed by the item id handed to OnInitialize.
#pragma once

#include "engine/DockletEntryPoints.h"
#include "engine/ZTDockItemDocklet.h"

// Keeps the docklet library's entry points as typed function pointers beside the module handle,
// folder and texts held by the base. The pointers are only meaningful while that library stays
// loaded, so binding them, copying the item and forgetting the library have to stay in step. Calls
// through them count on the base's shared nesting counter, which puts off freeing the library
// until the outermost call returns.
class ZTDockItemDockletVo : public ZTDockItemDocklet {
public:
    explicit ZTDockItemDockletVo(tolvane::ZTDock* dock);
    // Memberwise copying takes the entry points along with the library handle the base shares, so
    // a copy needs no binding of its own.
    ZTDockItemDockletVo(const ZTDockItemDockletVo& other) = default;

    ZTDockItem* Clone() override;
    bool AcceptsDrop(IDataObject* data) override;
    bool QueryShowCommand() override;
    int QueryVersion() override;
    bool OnMouseEvent(int event, int x, int y, int* handled) override;
    bool DropFiles(HDROP drop) override;
    bool CreateDocklet() override;
    bool Unload() override;
    bool ComposeDockletImage(Gdiplus::Image* picture) override;
    bool QueryLabel() override;
    bool QueryArgument(int index, bool takeBack) override;
    bool QueryIcon() override;
    bool QueryInformation() override;
    void BindEntryPoints() override;

    // Like the pointers below, null until bound; afterwards an address inside the library, which
    // dangles once the library is freed.
    docklet_vo::OnPaint onPaint = nullptr;
    docklet_vo::OnInitialize onInitialize = nullptr;
    docklet_vo::OnTerminate onTerminate = nullptr;
    docklet_vo::OnVersion onVersion = nullptr;
    // Label, both arguments and icon share one signature, so the compiler does not notice when two
    // of them are swapped.
    docklet_vo::OnText onLabel = nullptr;
    docklet_vo::OnText onArguments1 = nullptr;
    docklet_vo::OnText onArguments2 = nullptr;
    docklet_vo::OnShowCommand onShowCommand = nullptr;
    docklet_vo::OnText onIcon = nullptr;
    docklet_vo::OnInformations onInformations = nullptr;
    docklet_vo::OnLeftButtonClick onLeftButtonClick = nullptr;
    docklet_vo::OnRightButtonClick onRightButtonClick = nullptr;
    docklet_vo::OnMiddleButtonClick onMiddleButtonClick = nullptr;
    docklet_vo::OnAcceptDropFiles onAcceptDropFiles = nullptr;
    docklet_vo::OnDropFiles onDropFiles = nullptr;

protected:
    // Needed for copies: when another item frees the shared library, their copied pointers would
    // otherwise still lead into unloaded code.
    void ForgetLibrary() override;

private:
    void ClearEntryPoints();
};
