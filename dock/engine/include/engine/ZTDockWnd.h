// The dock on the screen: a borderless layered top-level window the size of the dock's
// largest extent, painted in one pass into a fresh 32-bit bitmap. It derives from the dock
// model and overrides its window-bound operations; it owns the label, drag and effect
// windows and the dock menu.
#pragma once

#include <windows.h>
#include <shobjidl.h>

#include <map>
#include <vector>

#include "brindle/BrindleMessages.h"
#include "dock-resources/ResourceIds.h"
#include "engine/CZTDropTarget.h"
#include "engine/DockPainter.h"
#include "engine/DockRegisteredMessages.h"
#include "engine/DockWindowIndices.h"
#include "engine/EffectParties.h"
#include "engine/LayeredWindow.h"
#include "engine/PressWatch.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockMenu.h"
#include "engine/ZTDockWndEffect.h"

class ZTDockItemFactory;
class ZTDockOptions;

namespace tolvane {
class DockDialogs;
}

// The window's item indices (minimizedIndex, dropHoverIndex, pressedIndex, rightPressedIndex)
// come from DockWindowIndices and follow every insert and removal of the row.
class ZTDockWnd : public CLayeredWindow<ZTDockWnd>,
                  public tolvane::ZTDock,
                  public tolvane::EffectDock,
                  public tolvane::DockWindowIndices {
public:
    DECLARE_WND_CLASS_EX(L"ZTDockClass", CS_DBLCLKS | CS_NOCLOSE, -1)

    // The dispatch order is fixed: earlier entries win. Registered ids are compared at run time.
    BEGIN_MSG_MAP(ZTDockWnd)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDblClk)
    MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
    MESSAGE_HANDLER(WM_RBUTTONUP, OnRButtonUp)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_DISPLAYCHANGE, OnDisplayChange)
    MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_EXITMENULOOP, OnExitMenuLoop)
    MESSAGE_HANDLER(WM_INITMENUPOPUP, OnInitMenuPopup)
    MESSAGE_HANDLER(WM_MEASUREITEM, OnMenuItemMessage)
    MESSAGE_HANDLER(WM_DRAWITEM, OnMenuItemMessage)
    MESSAGE_HANDLER(WM_CONTEXTMENU, OnSwallow)
    MESSAGE_HANDLER(WM_QUERYENDSESSION, OnQueryEndSession)
    MESSAGE_HANDLER(tolvane::RegisteredMessages().longPress, OnLongPress)
    MESSAGE_HANDLER(tolvane::RegisteredMessages().hookMinimize, OnHookMinimizeMessage)
    MESSAGE_HANDLER(tolvane::RegisteredMessages().hookQuery, OnHookQuery)
    MESSAGE_HANDLER(tolvane::RegisteredMessages().hookReserved, OnSwallow)
    MESSAGE_HANDLER(tolvane::RegisteredMessages().shellHook, OnShellHook)
    MESSAGE_HANDLER(tolvane::RegisteredMessages().taskbarCreated, OnSwallow)
    MESSAGE_HANDLER(WM_ZTDOCK_TICK, OnTick)
    MESSAGE_RANGE_HANDLER(WM_ZTDOCK_REMOVEITEM, WM_ZTDOCK_LAST, OnDockMessage)
    MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    END_MSG_MAP()

    ZTDockWnd(ZTDockOptions* options, ZTDockItemFactory* factory);
    ~ZTDockWnd() override;

    // The model's window-bound operations.
    void ActivateWindow(HWND hwnd) override;
    HWND GetWindowHandle() override { return m_hWnd; }
    HCURSOR GetCursor() override { return arrowCursor; }
    ZTDockMenu* GetDockMenu() override { return dockMenu; }
    void GetScreenRect(RECT* out) override;
    bool IsEffectBusy() override { return effectWindow && effectWindow->IsBusy(); }
    // The running minimize effect's progress in percent, which the growing slot keeps pace with.
    virtual float EffectProgress() { return effectWindow ? effectWindow->GetProgress() : 0.0f; }
    bool Init() override;
    bool Show(bool show) override;
    bool Paint(const RECT* dockRect) override;
    bool IsVisible() override { return IsWindow() && CWindow::IsWindowVisible(); }
    tolvane::ZTDockLabel* CreateLabel() override;
    tolvane::ZTDockDragItem* CreateDragItem() override;

    // The render step of Paint: the frame of the dock rectangle's size composed from what the
    // painter keeps between frames; null when no surface could be made.
    const tolvane::FrameSurface* RenderFrame(int width, int height);
    // The upload step of Paint: the window shows the frame at the dock rectangle; when it
    // stays where it was, only the part of the frame that changed is handed over (nothing
    // when nothing changed).
    void ShowFrame(const tolvane::FrameSurface& frame, const RECT& dockRect);
    // What the last RenderFrame changed against the frame composed before it.
    const RECT& Changed() const { return painter.Changed(); }
    // The same frame drawn directly with GDI+ (strip, background, each item's Draw) into a
    // graphics object over a transparent surface: what RenderFrame reproduces, and what Paint
    // falls back to.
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
    // On the effect thread: the redraw flag is atomic and wakes the ticks.
    void EffectEnded() override { redraw = 1; }

    // --- Minimized windows and running programs (ZTDockWndMinimize.cpp, ZTDockWndRunning.cpp) ---
    // WM_ZTHOOK_MINIMIZE (wParam window, lParam show command): 1 when the dock takes the
    // window's minimize itself, else 0.
    LRESULT OnHookMinimize(HWND window, int showCommand);
    // A minimized-window item (kind 2 only) growing in at minimizePosition, or null; without
    // a window it is a dragged minimized-window item put back.
    ZTDockItem* CreateMinimizedItem(HWND window, int kind);
    // A new bitmap standing for the window's program.
    Gdiplus::Bitmap* GetProgramIcon(HWND window);
    // Windows restored while the row was busy, whose items slide out once it is free, one
    // at a time, in the order of the reports.
    std::vector<HWND> queuedRestores;
    void ServeQueuedRestores();
    // One running-program scan (timer 33): a fresh map through the three steps below.
    using ProcessMap = std::map<CString, CString, tolvane::CodeUnitLess>;
    void RunningScan();
    // Slides out the item of a window that no longer exists; one per call.
    void RemoveClosedWindowItems();
    // Fills upper-case program path -> path for every running program.
    void ScanProcesses(ProcessMap& map);
    // Lights the shortcuts whose programs run; removes their paths from the map.
    void UpdateRunningIndicators(ProcessMap& map);
    // At most one new-application icon per scan.
    void AddNewApplication(ProcessMap& map);
    // A new item of the kind loaded from the path, growing in at index (WM_ZTDOCK_ADDITEM
    // and the scan); null when none could be created.
    ZTDockItem* AddItemFromPath(int index, int kind, const wchar_t* name, const wchar_t* path);

    // Where the screen is (the desktop window unless a test sets another).
    std::function<RECT()> screenSource;
    // Whether the render lays the alpha-1 strip that makes the row take the mouse; not
    // needed, and visible, where layered windows take the mouse at any alpha.
    bool fillMouseStrip = !tolvane::LayeredWindowsTakeMouseAtAnyAlpha();
    // The pointer as the poll and the timers read it (the model's pointerSource, where the
    // pointer is now), the window under a screen point (WindowFromPoint) and the foreground
    // window: the system's unless a test sets others.
    std::function<POINT()> messagePosSource;
    std::function<HWND(POINT)> windowFromPointSource;
    std::function<HWND()> foregroundSource;
    // The dialogs this window opens; null: the application's.
    tolvane::DockDialogs* dialogs = nullptr;

    // --- Input, timers and hiding ---
    void RequestState(DWORD bits) override;
    void SetHoverState(int value) override;
    void OnMouseInside(POINT p);
    void OnMouseOutside(POINT p);
    void TakeFocus();
    // A drag that starts keeps the pointer captured also off the dock.
    void HoldPointerForDrag();
    // A drag over the row while hovered; true when the dragged item moved.
    bool DragOver(int x);
    void ClearDropHover();
    bool IsDropHovering() const { return dropHoverIndex != -1; }

    // --- Messages and commands ---
    void SetShellMenuHandler(int kind, IContextMenu* menu) override;
    // The shut-down of ID_DOCK_EXIT and WM_QUERYENDSESSION; false when one already ran.
    bool Shutdown();

    static constexpr UINT_PTR kMousePollTimer = 32;
    static constexpr UINT_PTR kRunningScanTimer = 33;
    static constexpr UINT_PTR kLongPressTimer = 34;
    static constexpr UINT_PTR kHotspotTimer = 35;
    static constexpr UINT_PTR kAutoHideTimer = 36;
    static constexpr UINT kLongPressMs = 1500;

    ZTDockMenu* dockMenu;
    POINT pressPoint{-1, -1};
    POINT menuPoint{};
    HCURSOR arrowCursor = nullptr;
    UINT_PTR mousePollTimer = 0;
    UINT mousePollPeriod = 0; // the running poll's period (MousePollRules.h)
    UINT_PTR runningScanTimer = 0;
    UINT_PTR longPressTimer = 0;
    UINT_PTR hotspotTimer = 0;
    UINT_PTR autoHideTimer = 0;
    ZTDockWndEffect* effectWindow = nullptr;
    bool mayTakeFocus = true;
    bool swallowNextClick = false;
    int minimizedCount = 0;
    HWND itemPropertiesDialog = nullptr;
    CZTDropTarget dropTarget{this};
    HWND dragDropWindow = nullptr;
    IContextMenu2* shellMenu2 = nullptr;
    IContextMenu3* shellMenu3 = nullptr;
    ITaskbarList* taskbarList = nullptr;

private:
    friend class ZTDockWndShutdown;

    // What the frames are composed from, and where the window was last shown (Paint uploads
    // only a frame that differs from what the window shows).
    tolvane::DockPainter painter;
    RECT shownRect{};
    bool shown = false;
    // Whether the held left press still reaches the window.
    tolvane::PressWatch pressWatch;
    // The desktop window's rectangle, read once and again after a display change.
    RECT screen{};
    bool screenKnown = false;

    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnSwallow(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnDisplayChange(UINT, WPARAM, LPARAM, BOOL&);

    // ZTDockWndTick.cpp
    LRESULT OnTick(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, BOOL&);
    void PollMouse();
    // Sets the poll's period for what the dock and the pointer do now.
    void PaceMousePoll();
    void StopTimer(UINT_PTR id, UINT_PTR& field);

    // ZTDockWndMouse.cpp
    // Ends a held left press whose release or pointer the system no longer brings (see
    // PressWatch); true when it did. Called by the mouse poll.
    bool WatchPress();
    // A press that lost its pointer ends without a click; a dragged item goes back into the row.
    void AbandonPress(POINT p);
    // The logical left button is down now.
    static bool LeftButtonDown();
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDblClk(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLongPress(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnExitMenuLoop(UINT, WPARAM, LPARAM, BOOL&);
    void PressRight(POINT p);
    void DropOnDock(POINT p);
    // The slot a drag at x goes to: past either end of the row it is the end slot.
    int RowDropIndex(int x);
    // An item dragged back over the row comes back as a growing gap at the insertion point.
    void ReturnDraggedItem(int x);
    // A drag let go over the row before its gap could reopen (the old gap was still sliding
    // out, or another item growing in): the item goes back at once, never lost.
    void PutBackDraggedItem(int x);
    void ShowLabelFor(ZTDockItem* item);
    bool MayFocusOnHover() const;
    HWND DragWindow();

    // ZTDockWndMinimize.cpp
    // Slides a minimized-window item out for its window's restore; false when the row is busy.
    bool StartRestoreSlide(ZTDockItem* item);
    bool IsLeaving(const ZTDockItem* item) const;
    // A minimize of a window whose restore still waits: its item takes it back.
    bool TakeBackQueuedRestore(HWND window);

    // ZTDockWndMessages.cpp
    LRESULT OnQueryEndSession(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnHookMinimizeMessage(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnHookQuery(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnShellHook(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDockMessage(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnInitMenuPopup(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMenuItemMessage(UINT, WPARAM, LPARAM, BOOL&);
    void ForwardMenuMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SelectImage(const ZTDockSelectImageRequest* request);

    // ZTDockWndCommands.cpp
    LRESULT OnCommand(UINT, WPARAM, LPARAM, BOOL&);
    bool RunTableCommand(UINT id);
    void ApplyPosition(int newPosition);
    void CheckEdge();
    void OpenModeless(HWND window);
    void AddSeparator();
    void RemoveMenuItem();
    // Removes the item at index, first letting an open dialog that shows it let go.
    void RemoveItemAt(int index);
    tolvane::DockDialogs* Dialogs() const;

    // The pointer in client coordinates, as the poll and the timers read it.
    POINT MessagePoint();
    // Where the last input put the pointer (GetMessagePos), in screen coordinates.
    POINT InputPoint();
    POINT CursorPoint();
    HWND WindowAt(POINT screen);
    HWND Foreground();
    void DestroyParts();
    void FollowRowChange(int index, int delta);
};
