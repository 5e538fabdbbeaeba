// The dock on the screen: a borderless layered top-level window the size of the dock's
// largest extent, painted in one pass into a fresh 32-bit bitmap. It derives from the dock
// model and overrides its window-bound operations; it owns the label, drag and effect
// windows and the dock menu.
#pragma once

#include <windows.h>
#include <shobjidl.h>

#include "brindle/BrindleMessages.h"
#include "dock-resources/ResourceIds.h"
#include "engine/CZTDropTarget.h"
#include "engine/EffectParties.h"
#include "engine/LayeredWindow.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockMenu.h"
#include "engine/ZTDockWndEffect.h"

class ZTDockItemFactory;
class ZTDockOptions;

class ZTDockWnd : public CLayeredWindow<ZTDockWnd>, public tolvane::ZTDock, public tolvane::EffectDock {
public:
    DECLARE_WND_CLASS_EX(L"ZTDockClass", CS_DBLCLKS | CS_NOCLOSE, -1)

    BEGIN_MSG_MAP(ZTDockWnd)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_ZTDOCK_TICK, OnTick)
    MESSAGE_HANDLER(WM_QUERYENDSESSION, OnQueryEndSession)
    COMMAND_ID_HANDLER(ID_DOCK_EXIT, OnExitCommand)
    END_MSG_MAP()

    ZTDockWnd(ZTDockOptions* options, ZTDockItemFactory* factory);
    ~ZTDockWnd() override;

    // The model's window-bound operations.
    void ActivateWindow(HWND hwnd) override;
    HWND GetWindowHandle() override { return m_hWnd; }
    HCURSOR GetCursor() override { return arrowCursor; }
    HMENU GetDockMenu() override { return dockMenu ? dockMenu->GetDockSettingsMenu() : nullptr; }
    void GetScreenRect(RECT* out) override;
    bool IsEffectBusy() override { return effectWindow && effectWindow->IsBusy(); }
    bool Init() override;
    bool Show(bool show) override;
    bool Paint(const RECT* dockRect) override;
    bool IsVisible() override { return IsWindow() && CWindow::IsWindowVisible(); }
    tolvane::ZTDockLabel* CreateLabel() override;
    tolvane::ZTDockDragItem* CreateDragItem() override;

    // The render step of Paint: strip, background and items into a graphics object over a
    // surface of the dock rectangle's size.
    void Render(Gdiplus::Graphics& graphics, int width, int height);
    // The nine-part background into (x, y, w, h).
    void DrawBackground(Gdiplus::Graphics& graphics, int x, int y, int w, int h);

    ZTDockWndEffect* GetEffectWindow() { return effectWindow; }
    ZTDockMenu* GetMenus() { return dockMenu; }
    void SetItemPropertiesDialog(HWND dialog) { itemPropertiesDialog = dialog; }
    // A new bitmap of the window's content (null: this window); the caller owns it.
    Gdiplus::Bitmap* CaptureWindow(HWND window);
    int GetText(CString& text, HWND window);
    int GetClassName(CString& name, HWND window);

    // The effect window's view of the dock.
    HWND EffectOwnerWindow() override { return m_hWnd; }
    int EffectPosition() override { return position; }
    void ClearWindowToActivate() override { SetWindowToActivate(nullptr); }
    void EffectEnded() override { redraw = 1; }

    // Where the screen is (the desktop window unless a test sets another).
    std::function<RECT()> screenSource;
    // Run once the window has ended the dock (hooks removed, tick thread joined).
    std::function<void()> shutdownHook;

    static constexpr UINT_PTR kMousePollTimer = 32;
    static constexpr UINT_PTR kRunningScanTimer = 33;

    ZTDockMenu* dockMenu;
    POINT pressPoint{-1, -1};
    POINT menuPoint{};
    int pressedIndex = -1;
    int rightPressedIndex = -1;
    HCURSOR arrowCursor = nullptr;
    UINT_PTR mousePollTimer = 0;
    UINT_PTR runningScanTimer = 0;
    UINT_PTR longPressTimer = 0;
    UINT_PTR hotspotTimer = 0;
    UINT_PTR autoHideTimer = 0;
    ZTDockWndEffect* effectWindow = nullptr;
    bool mayTakeFocus = true;
    bool swallowNextClick = false;
    int minimizedIndex = -1;
    int minimizedCount = 0;
    int dropHoverIndex = -1;
    HWND itemPropertiesDialog = nullptr;
    CZTDropTarget dropTarget;
    HWND dragDropWindow = nullptr;
    IContextMenu2* shellMenu2 = nullptr;
    IContextMenu3* shellMenu3 = nullptr;
    ITaskbarList* taskbarList = nullptr;

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnTick(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnQueryEndSession(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnExitCommand(WORD, WORD, HWND, BOOL&);
    // Provisional shut-down: ends the dock without saving.
    void EndDock();
    void DestroyParts();
};
