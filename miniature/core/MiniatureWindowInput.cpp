// MiniatureWindow: mouse, wheel and keys, the arrow choice, the search popup, drags, the
// live-update timer, focus loss, closing with a choice and the final close with tiling.
#include "MiniatureWindow.h"

#include "MiniatureItem.h"
#include "MiniatureSlaveWindow.h"
#include "SearchPopup.h"
#include "SettingsStore.h"
#include "ViewClock.h"
#include "ViewRules.h"
#include "WindowUtils.h"

namespace
{
bool KeyHeld(int virtualKey)
{
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// Mouse moves are ignored this long after the view appears.
const DWORD kHoverDelay = 500;
const DWORD kLiveUpdatePause = 200;
} // namespace

MiniatureItem* MiniatureWindow::ItemAt(int px, int py) const
{
    bool onMonitor = false;
    for (const MonitorRect& monitor : monitors)
        if (px >= monitor.work.left && px <= monitor.work.right && py >= monitor.work.top &&
            py <= monitor.work.bottom)
            onMonitor = true;
    if (!onMonitor)
        return nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        const RECT& r = (*it)->current;
        if (px >= r.left && px < r.right && py >= r.top && py < r.bottom)
            return *it;
    }
    return nullptr;
}

void MiniatureWindow::OnMouseMove(int px, int py)
{
    WindowToScreen(px, py);
    MouseMoveAt(px, py);
}

void MiniatureWindow::OnLButtonDown(int px, int py)
{
    WindowToScreen(px, py);
    LButtonDownAt(px, py);
}

void MiniatureWindow::OnRButtonDown(int px, int py)
{
    OnLButtonDown(px, py);
}

void MiniatureWindow::MouseMoveAt(int px, int py)
{
    if (!viewActive || closing)
        return;
    if (ViewTickCount() - shownTick < kHoverDelay)
        return;
    Hover(ItemAt(px, py));
}

void MiniatureWindow::LButtonDownAt(int px, int py)
{
    if (!viewActive || closing)
        return;
    MiniatureItem* item = ItemAt(px, py);
    if (!KeyHeld(VK_SHIFT))
    {
        CloseWith(item);
        return;
    }
    if (item)
        ToggleMark(item);
}

void MiniatureWindow::ToggleMark(MiniatureItem* item)
{
    item->SetMarked(!item->marked);
    StartAllFromCurrent();
    RestartAnimation();
    shadowFrom = CurrentShadow();
}

void MiniatureWindow::OnMouseWheel(int delta)
{
    // Once a window is picked the miniatures fly back to their windows: no group change.
    if (!viewActive || closing || animationProgress <= 0.9)
        return;
    wheelRemainder += delta;
    const int steps = wheelRemainder / 120;
    if (steps != 0)
    {
        StepGroup(steps);
        wheelRemainder %= 120;
    }
}

void MiniatureWindow::OnKeyDown(int key)
{
    // Keys during the closing animation would change the choice already made.
    if (!viewActive || closing)
        return;
    const bool shift = KeyHeld(VK_SHIFT);
    switch (key)
    {
    case VK_TAB:
        StepGroup(shift ? -1 : 1);
        return;
    case VK_ESCAPE:
        CloseWith(nullptr);
        return;
    case VK_RETURN:
        CloseWith(hovered);
        return;
    case VK_SPACE:
        if (!searchOpened)
            CloseWith(hovered);
        return;
    case VK_PRIOR:
        StepGroup(-1);
        return;
    case VK_NEXT:
        StepGroup(1);
        return;
    case VK_HOME:
        ShowGroup(-1);
        return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        MoveHoverByArrow(key);
        return;
    default:
        break;
    }
    if (key >= '0' && key <= '9')
    {
        for (MiniatureItem* item : items)
            if (item->label == key - '0')
            {
                CloseWith(item);
                return;
            }
    }
    if (key == 'C' && KeyHeld(VK_CONTROL))
    {
        showClasses = !showClasses;
        RestartAnimation();
        return;
    }
    const bool typed = (key >= '0' && key <= '9') || (key >= 0x3A && key <= 0x5A);
    if (typed && !(searchPopup && !searchPopup->closed))
        OpenSearch(static_cast<wchar_t>(key));
}

void MiniatureWindow::MoveHoverByArrow(int key)
{
    const POINT from = hovered ? hovered->Centre() : POINT{0, 0};
    std::vector<MiniatureItem*> candidates;
    std::vector<POINT> centres;
    for (MiniatureItem* item : items)
        if (IsShown(item))
        {
            candidates.push_back(item);
            centres.push_back(item->Centre());
        }
    const int chosen = ChooseByArrow(key, from, centres, workArea);
    if (chosen >= 0)
        Hover(candidates[chosen]);
}

void MiniatureWindow::OpenSearch(wchar_t first)
{
    // A closed popup is replaced: its object goes first.
    delete searchPopup;
    searchPopup = new SearchPopup(*this, this);
    searchOpened = true;
    searchPopup->Create();
    if (searchPopup->created)
        searchPopup->SetText(std::wstring(1, first));
}

void MiniatureWindow::OnDragOver(int px, int py)
{
    dragPoint = POINT{px, py};
    dragMode = true;
    MouseMoveAt(px, py);
    RepaintAll();
}

void MiniatureWindow::OnDrop(POINT)
{
    dragMode = false;
    RepaintAll();
}

void MiniatureWindow::OnTimer()
{
    if (closeRequest && closeRequest->load(std::memory_order_relaxed) && !closing)
        CloseWith(nullptr);
    if (viewActive)
        LiveUpdate();
}

void MiniatureWindow::LiveUpdate()
{
    const DWORD now = ViewTickCount();
    // lastLiveUpdate starts a second ahead of the opening, so compare as a signed distance.
    if (static_cast<LONG>(now - lastLiveUpdate) < static_cast<LONG>(kLiveUpdatePause) || IsAnimating() ||
        itemCount <= 0)
        return;
    liveIndex %= itemCount;
    const int start = liveIndex;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
    {
        MiniatureItem* item = items[i];
        if (!IsShown(item) || i < liveIndex)
            continue;
        item->RefreshImage();
        ++liveIndex;
        if (i > start + 5)
            break;
    }
    lastLiveUpdate = now;
    RepaintAll();
}

void MiniatureWindow::OnApplicationDeactivated()
{
    if (!ready)
        return;
    if (viewActive)
        deactivated = true;
    if (!closing)
        CloseWith(nullptr);
}

void MiniatureWindow::OnClose()
{
    // A close from the system (Alt+F4) takes the same way out as Esc; the final close's
    // own WM_CLOSE arrives once the view is no longer active.
    if (viewActive)
    {
        CloseWith(nullptr);
        return;
    }
    MiniatureWindowBase::OnClose();
}

void MiniatureWindow::CloseWith(MiniatureItem* item)
{
    if (closing)
        return;
    closing = true;
    items = savedOrder;
    if (hovered)
        MoveToFront(hovered);
    StartAllFromCurrent();
    OnSearchClosed();
    Hover(item);
    // The picked window comes up now and takes the keyboard at the final close, once its
    // thread has received the message posted here: under Wine it asks the display for the
    // keyboard with the time of the last message its thread received, and the display
    // refuses a time older than the view's own focus. A thread that last received the key
    // the user typed before calling the view would leave the keys on no window. Messages
    // sent to a thread are handled before those posted to it, so the activation must not
    // be queued together with this one. Nothing here waits on the program.
    // The same holds for the window in front before, which gets the keyboard back when nothing
    // is picked or the picked window has closed: a click on the view gave the view the display's
    // focus at the click's time, later than any message that window's thread last received.
    const bool picked = item && IsWindow(item->window);
    if (picked)
        SetWindowPos(item->window, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    if (HWND next = picked ? item->window : WindowInFrontBefore())
        PostMessageW(next, WM_NULL, 0, 0);
    for (MiniatureItem* each : items)
    {
        each->target = each->windowRect;
        each->zoom.target = 1.0;
    }
    shadowFrom = CurrentShadow();
    shadowTo = 0;
}

void MiniatureWindow::FinalClose()
{
    // No close may start again, from focus loss or anything else, once this one runs.
    ready = false;
    if (window && SettingsStore::Instance().Get("liveupdate").boolValue)
        KillTimer(window, kLiveUpdateTimer);
    // Out of sight without taking the foreground back from the picked window.
    if (window)
        SetWindowPos(window, HWND_BOTTOM, 3200, 3200, 100, 20, SWP_NOACTIVATE);
    TileMarkedWindows();
    // A picked window that closed while the view was open cannot take the keyboard: the
    // window in front before the view gets it back, as when nothing was picked, instead of
    // leaving the keys to no window.
    if (hovered && IsWindow(hovered->window))
        BringToFrontWithoutWaiting(hovered->window);
    else
        GiveBackForeground();
    viewActive = false;
    SetAnimating(false);
    closing = false;
    delete searchPopup;
    searchPopup = nullptr;
    PostClose();
    for (MiniatureSlaveWindow* slave : slaves)
        slave->PostClose();
    for (MiniatureSlaveWindow* slave : slaves)
        delete slave;
    slaves.clear();
    if (window)
        RevokeDragDrop(window);
    OnFinished();
}

HWND MiniatureWindow::WindowInFrontBefore() const
{
    // savedOrder holds the windows in their stacking at the opening, the front one first.
    for (MiniatureItem* item : savedOrder)
        if (IsWindow(item->window) && IsWindowVisible(item->window) && !IsIconic(item->window))
            return item->window;
    return nullptr;
}

void MiniatureWindow::GiveBackForeground()
{
    if (HWND front = WindowInFrontBefore())
        BringToFrontWithoutWaiting(front);
}

void MiniatureWindow::TileMarkedWindows()
{
    for (size_t m = 0; m < monitors.size(); ++m)
    {
        std::vector<HWND> marked;
        for (MiniatureItem* item : items)
            if (item->marked && item->monitor == static_cast<int>(m))
                marked.push_back(item->window);
        const int count = static_cast<int>(marked.size());
        // Other programs get their moves queued: one that stopped answering holds up nothing.
        if (count == 1)
        {
            ShowWindowAsync(marked[0], SW_SHOWMAXIMIZED);
            continue;
        }
        const std::vector<RECT> places = TileRects(monitors[m].work, count);
        if (places.empty())
            continue;
        for (HWND marking : marked)
            if (IsZoomed(marking))
                ShowWindowAsync(marking, SW_SHOWNORMAL);
        for (int i = 0; i < count; ++i)
        {
            const RECT& place = places[i];
            UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS;
            if (!(GetWindowLongPtrW(marked[i], GWL_STYLE) & WS_THICKFRAME))
                flags |= SWP_NOSIZE;
            SetWindowPos(marked[i], nullptr, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, flags);
        }
    }
}
