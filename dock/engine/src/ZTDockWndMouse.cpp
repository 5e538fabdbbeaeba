// The dock window's mouse: hover and magnification from the poll, presses, clicks, the long
// press, dragging items along, off and back onto the dock, the cursor and the menu loop.
#include <algorithm>

#include "engine/MousePollRules.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockLabel.h"
#include "engine/ZTDockWnd.h"
#include "foundation/WindowUtils.h"
#include "foundation/ZTDockOptions.h"

// Last: its SubclassWindow macro would rename the kit's member.
#include <windowsx.h>

using namespace tolvane;

namespace {

constexpr int kMinimizedWindowType = 2;
constexpr int kLeftClick = 0;
constexpr int kRightClick = 1;
constexpr int kLongPress = 3;

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

} // namespace

HWND ZTDockWnd::DragWindow() { return dragItem ? dragItem->GetWindowHandle() : nullptr; }

bool ZTDockWnd::MayFocusOnHover() const
{
    return options->useMarginHotspot && mayTakeFocus && !options->neverTakeFocus;
}

void ZTDockWnd::ShowLabelFor(ZTDockItem* item)
{
    if (label && label->ShowFor(item, true, true))
        label->SetShown(true);
}

void ZTDockWnd::OnMouseOutside(POINT p)
{
    if (mouseLockCount > 0)
        return;
    const bool hot = InHotspot(p);
    if (IsDragging() && dragItem->inDock && SlideOut(dragItem->GetIndex()))
        dragItem->inDock = false; // the gap the dragged item left closes
    UpdateEdgeState(p);
    if (hoverState != 0)
        StopMagnify();
    if (label && label->shown)
        label->SetShown(false);
    if (hot && options->useMarginHotspot) {
        HWND foreground = Foreground();
        if (!options->neverTakeFocus && mayTakeFocus && foreground != m_hWnd && foreground != DragWindow()) {
            if (options->hotspotDelay <= 30)
                TakeFocus();
            else if (!hotspotTimer)
                hotspotTimer = SetTimer(kHotspotTimer, static_cast<UINT>(options->hotspotDelay));
        }
    } else if (!hot && windowToActivate && !IsDragging()) {
        ActivateWindow(windowToActivate);
        windowToActivate = nullptr;
    }
    ClearDropHover();
}

void ZTDockWnd::OnMouseInside(POINT p)
{
    if (mouseLockCount > 0)
        return;
    POINT screen = p;
    ClientToScreen(&screen);
    if (InHotspot(p)) {
        UpdateEdgeState(p);
        if (MayFocusOnHover()) {
            HWND under = WindowAt(screen);
            if (under != m_hWnd && under != DragWindow()) {
                if (options->hotspotDelay < 31)
                    TakeFocus();
                else if (!hotspotTimer)
                    hotspotTimer = SetTimer(kHotspotTimer, static_cast<UINT>(options->hotspotDelay));
            }
        }
    }
    if (state & StateHide)
        return;
    if (hoverState == 0) {
        if ((state & StateMagnifyIn) || WindowAt(screen) != m_hWnd)
            return;
        SetHoverState(1);
        if (options->magnification)
            SetState(StateMagnifyIn);
        else if (!IsDragging())
            ShowLabelFor(GetItem(algorithm->IndexAt(AxisCoord(p), false)));
    }
    if (IsDragging() && !options->locked)
        ReturnDraggedItem(AxisCoord(p));
}

void ZTDockWnd::ReturnDraggedItem(int x)
{
    if (dragItem->inDock)
        return;
    const int index = algorithm->InsertIndexAt(x, 0, count - 1, false);
    if (ZTDockItem* item = CreateItem(index, 0, false)) {
        dragItem->SetItem(item);
        dragItem->inDock = true;
    }
}

void ZTDockWnd::PutBackDraggedItem(int x)
{
    if (dragItem->inDock)
        return;
    ReturnDraggedItem(x);
    if (dragItem->inDock)
        return;
    // The row refused a growing gap (an animation of the row still runs): the item takes its
    // full place at once, hidden until the drop shows it.
    ZTDockItem* item = dragItem->CloneItem();
    if (!item)
        return;
    const int index = count > 0 ? std::clamp(algorithm->InsertIndexAt(x, 0, count - 1, false), 0, count) : 0;
    item->SetPosition(0, maxThickness - RowSmallSize() - edgeInset, true);
    item->visible = false;
    InsertItem(item, index);
    dragItem->SetIndex(index);
    dragItem->inDock = true;
    Relayout(false, -1);
}

void ZTDockWnd::HoldPointerForDrag()
{
    // Only the foreground window's capture follows the pointer off the window, where a drag
    // ends. The press made the dock the foreground, as a click does, but a dock shown without
    // activation can lose it again soon after its first activation (Wine without a window
    // manager hands it to the desktop then): it asks for it again while the drag runs.
    if (Foreground() != m_hWnd) {
        ::SetForegroundWindow(m_hWnd);
        SetCapture();
    }
}

LRESULT ZTDockWnd::OnMouseMove(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // The pointer came onto the dock while the poll ran slowly: it is seen at once.
    if (mousePollTimer && mousePollPeriod != tolvane::kMousePollMs)
        PollMouse();
    const POINT p = PointOf(lParam);
    const int x = AxisCoord(p);
    const int y = CrossCoord(p);
    if (IsDragging()) {
        HoldPointerForDrag();
        POINT screen = p;
        ClientToScreen(&screen);
        dragItem->MoveTo(screen.x, screen.y);
    }
    if (IsOutside(p) || mouseLockCount > 0)
        return 0;
    if (rightPressedIndex >= 0) {
        PressRight(p);
        return 0;
    }
    if (pressedIndex >= 0 && !options->locked) {
        if (!DragThresholdExceeded(p, pressPoint))
            return 0;
        StopTimer(kLongPressTimer, longPressTimer);
        ZTDockItem* item = GetItem(pressedIndex);
        if (item && !item->editing) {
            // The item stays in the row as a gap while its picture follows the mouse.
            item->pressed = false;
            item->visible = false;
            pressedIndex = -1;
            dragItem->active = true;
            dragItem->Show(true);
            redraw = 1;
            HoldPointerForDrag();
        }
    }
    if (mayTakeFocus && !options->neverTakeFocus && !IsEffectBusy()) {
        HWND foreground = Foreground();
        if (!windowToActivate)
            windowToActivate = foreground;
        if (foreground != m_hWnd)
            ForceForegroundWindow(m_hWnd);
    }

    bool showLabel = false;
    if (hoverState != 0) {
        if (IsDragging() && DragOver(x))
            return 0;
    } else if (!(state & StateHide)) {
        if (IsDragging() && !options->locked)
            ReturnDraggedItem(x);
        SetHoverState(1);
        if (options->magnification)
            SetState(StateMagnifyIn);
        else if (!(state & (StateSlideOut | StateGrowIn)) && !IsDragging())
            showLabel = true;
    }

    if (ZTDockItem* item = GetItem(algorithm->IndexAt(x, false)))
        item->HandleMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(x - item->current.left, y - item->current.top));

    if (state == 0) {
        if (options->magnification) {
            redraw.SetWithoutWaking(1); // the tick runs right here, not on the tick thread
            SendMessage(WM_ZTDOCK_TICK, 0, 0);
        } else if (label) {
            label->ShowFor(GetItem(algorithm->IndexAt(x, false)), true, true);
        }
    }
    if (showLabel && label)
        label->SetShown(true);
    return 0;
}

LRESULT ZTDockWnd::OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const POINT p = PointOf(lParam);
    if (IsOutside(p) || rightPressedIndex >= 0)
        return 0;
    if (swallowNextClick) {
        // This press closed a menu over the dock; it does not act on an item.
        swallowNextClick = false;
        return 0;
    }
    pressedIndex = algorithm->IndexAt(AxisCoord(p), false);
    ZTDockItem* item = GetItem(pressedIndex);
    if (!item || !item->idle) {
        pressedIndex = -1;
        return 0;
    }
    item->pressed = true;
    redraw = 1;
    pressPoint = p;
    if (!options->locked && !item->editing) {
        // A drag is prepared, not started: it starts once the pointer passes the threshold.
        dragItem->SetItem(item);
        dragItem->inDock = true;
        RowRect r;
        item->GetScreenRect(r);
        POINT screen = p;
        ClientToScreen(&screen);
        dragItem->grabX = screen.x - r.left;
        dragItem->grabY = screen.y - r.top;
        dragItem->Update(RECT{r.left, r.top, r.left + r.width, r.top + r.height});
    }
    SetCapture();
    pressWatch.Start(LeftButtonDown());
    longPressTimer = SetTimer(kLongPressTimer, kLongPressMs);
    return 0;
}

bool ZTDockWnd::LeftButtonDown()
{
    // GetAsyncKeyState reads the physical buttons: with swapped buttons the left one is VK_RBUTTON.
    const int key = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

bool ZTDockWnd::WatchPress()
{
    if (pressedIndex < 0 && !IsDragging()) {
        pressWatch.Stop();
        return false;
    }
    const POINT pointer = pointerSource ? pointerSource() : POINT{};
    const PressWatch::Verdict verdict = pressWatch.Poll(LeftButtonDown(), pointer, InputPoint());
    if (verdict == PressWatch::Verdict::Held)
        return false;
    pressWatch.Stop();
    POINT p = pointer;
    ScreenToClient(&p);
    // A drag whose release went by lands where the pointer is, as if the release had come; a
    // plain press launches nothing on a release it never saw.
    if (verdict == PressWatch::Verdict::Released && IsDragging())
        SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    else
        AbandonPress(p);
    return true;
}

void ZTDockWnd::AbandonPress(POINT p)
{
    StopTimer(kLongPressTimer, longPressTimer);
    if (IsDragging()) {
        pressedIndex = -1;
        dragItem->Show(false);
        PutBackDraggedItem(AxisCoord(p)); // its gap closed when the pointer left the dock
        dragItem->active = false;
        if (ZTDockItem* gap = dragItem->inDock ? GetItem(dragItem->GetIndex()) : nullptr) {
            gap->pressed = false;
            gap->visible = true;
        }
        SaveIfAutoSave(true, true); // the drag may have moved it along the row
    } else if (ZTDockItem* item = GetItem(pressedIndex)) {
        dragItem->active = false;
        item->pressed = false;
        pressedIndex = -1;
    }
    redraw = 1;
    ReleaseCapture();
}

LRESULT ZTDockWnd::OnLongPress(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // Only a pointer that has not moved at all makes a long press.
    const POINT p = PointOf(lParam);
    ZTDockItem* item = GetItem(pressedIndex);
    if (!item || !SamePoint(p, pressPoint))
        return 0;
    POINT screen = p;
    ClientToScreen(&screen);
    const INT_PTR id = item->id;
    int handled = 0;
    // A menu the item opens takes the release: the press is not watched meanwhile.
    pressWatch.Stop();
    if (item->OnMouseEvent(kLongPress, screen.x, screen.y, &handled)) {
        windowToActivate = m_hWnd;
        pressedIndex = -1;
        if (ZTDockItem* still = ItemById(id))
            still->pressed = false;
        redraw = 1;
    } else if (pressedIndex >= 0) {
        pressWatch.Start(LeftButtonDown());
    }
    return 0;
}

LRESULT ZTDockWnd::OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const POINT p = PointOf(lParam);
    StopTimer(kLongPressTimer, longPressTimer);
    pressWatch.Stop();
    if (rightPressedIndex >= 0)
        return 0;
    const bool outside = IsOutside(p);
    if (IsDragging()) {
        pressedIndex = -1;
        if (outside)
            dragItem->Vanish();
        else
            dragItem->Show(false);
        bool putBack = false;
        if (outside && dragItem->clone && dragItem->clone->type == kMinimizedWindowType) {
            ZTDockItem* gap = dragItem->inDock ? GetItem(dragItem->GetIndex()) : nullptr;
            if (gap) {
                // The release beat the poll: the gap still stands, so the item simply shows
                // again instead of a copy being made and the original slid out.
                gap->visible = true;
                gap->pressed = false;
                putBack = true;
                redraw = 1;
            } else if (ZTDockItem* back = CreateMinimizedItem(nullptr, kMinimizedWindowType)) {
                back->pressed = false;
            } else {
                --minimizedCount;
            }
        }
        if (!outside)
            PutBackDraggedItem(AxisCoord(p)); // while the drag runs: the copy is of the dragged item
        dragItem->active = false;
        if (outside && !putBack && dragItem->inDock && SlideOut(dragItem->GetIndex()))
            dragItem->inDock = false;
        SaveIfAutoSave(true, true);
        if (!outside)
            DropOnDock(p);
    } else if (ZTDockItem* item = GetItem(pressedIndex)) {
        dragItem->active = false;
        item->pressed = false;
        pressedIndex = -1;
        if (!outside) {
            POINT screen = p;
            ClientToScreen(&screen);
            const INT_PTR id = item->id;
            int handled = 0;
            if (item->OnMouseEvent(kLeftClick, screen.x, screen.y, &handled))
                Bounce(id, false);
            mayTakeFocus = false;
            windowToActivate = nullptr;
        }
        redraw = 1;
    }
    ReleaseCapture();
    return 0;
}

void ZTDockWnd::DropOnDock(POINT p)
{
    const int x = AxisCoord(p);
    // The dragged item's own gap is what the drop shows again, wherever the pointer ended up
    // (a move the row refused leaves it elsewhere); without one, the slot under the pointer.
    int dropIndex = dragItem->inDock ? dragItem->GetIndex() : -1;
    if (const ZTDockItem* gap = GetItem(dropIndex); !gap || gap->visible)
        dropIndex = RowDropIndex(x);
    ZTDockItem* target = GetItem(dropIndex);
    ZTDockItem* under = GetItem(algorithm->IndexAt(x, false));
    if (!target)
        return;
    target->pressed = false;
    if (under)
        under->pressed = false;
    dropHoverIndex = -1;
    // Dropped onto another item that takes the dragged files: the dragged item is consumed and
    // its slot slides out.
    bool keep = true;
    if (under && (options->locked || under != target) && under->AcceptsDrop(dropTarget.GetDataObject()) &&
        under->DropFiles(dropTarget.GetDroppedFiles()) && !options->locked && SlideOut(dropIndex))
        keep = false;
    target->visible = keep;
    redraw = 1;
    // A release that follows the last move before any tick finds the items' current places
    // where they stood before that move: lay the row out as it now stands first, or the caption
    // would flash where the dropped item was. The caption then names what the pointer rests
    // on, as every later tick does, so that it shows once and stays.
    Refresh(state == 0 && hoverState != 0);
    ShowLabelFor(GetItem(algorithm->IndexAt(AxisCoord(CursorPoint()), false)));
}

LRESULT ZTDockWnd::OnLButtonDblClk(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const POINT p = PointOf(lParam);
    if (IsOutside(p) || pressedIndex >= 0 || rightPressedIndex >= 0)
        return 0;
    if (swallowNextClick) {
        swallowNextClick = false;
        return 0;
    }
    ZTDockItem* item = GetItem(algorithm->IndexAt(AxisCoord(p), false));
    if (item && item->idle) {
        POINT screen = p;
        ClientToScreen(&screen);
        item->OnDoubleClick(0, screen.x, screen.y);
    }
    return 0;
}

void ZTDockWnd::PressRight(POINT p)
{
    if (ZTDockItem* previous = GetItem(rightPressedIndex))
        previous->pressed = false;
    rightPressedIndex = algorithm->IndexAt(AxisCoord(p), false);
    if (ZTDockItem* item = GetItem(rightPressedIndex)) {
        menuPoint = p;
        item->pressed = true;
        redraw = 1;
        SetCapture();
    } else {
        rightPressedIndex = -1;
    }
}

LRESULT ZTDockWnd::OnRButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const POINT p = PointOf(lParam);
    if (IsOutside(p) || pressedIndex >= 0)
        return 0;
    PressRight(p);
    return 0;
}

LRESULT ZTDockWnd::OnRButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const POINT p = PointOf(lParam);
    ZTDockItem* item = GetItem(rightPressedIndex);
    if (pressedIndex >= 0 || IsDragging() || !item)
        return 0;
    rightPressedIndex = -1;
    const INT_PTR id = item->id;
    if (!IsOutside(p)) {
        POINT screen = menuPoint;
        ClientToScreen(&screen);
        int handled = 0;
        // The item's context menu runs a modal loop: look the item up again afterwards.
        if (item->OnMouseEvent(kRightClick, screen.x, screen.y, &handled))
            windowToActivate = nullptr;
    }
    if (ZTDockItem* still = ItemById(id))
        still->pressed = false;
    redraw = 1;
    ReleaseCapture();
    return 0;
}

LRESULT ZTDockWnd::OnSetCursor(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    handled = FALSE;
    if (HIWORD(lParam) == 0 || pressedIndex >= 0)
        return 0;
    const POINT p = CursorPoint();
    ZTDockItem* item = GetItem(algorithm->IndexAt(AxisCoord(p), false));
    if (!item)
        return 0;
    HCURSOR wanted = item->GetCursor(p);
    if (wanted != ::GetCursor())
        ::SetCursor(wanted);
    handled = TRUE;
    return TRUE;
}

LRESULT ZTDockWnd::OnExitMenuLoop(UINT, WPARAM, LPARAM, BOOL&)
{
    if (IsOutside(CursorPoint())) {
        SetHoverState(options->magnification ? 1 : 0); // the next poll ends the hover
        return 0;
    }
    // A press outside a menu closes it and then still reaches the window under it: that
    // press, waiting in the queue now, does not act on an item. A menu closed by the
    // keyboard or by choosing one of its entries leaves no press behind, and the user's
    // next press over the dock is a press of its own.
    MSG press;
    if (PeekMessageW(&press, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE | PM_NOYIELD) ||
        PeekMessageW(&press, m_hWnd, WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK, PM_NOREMOVE | PM_NOYIELD))
        swallowNextClick = true;
    return 0;
}

bool ZTDockWnd::DragOver(int x)
{
    if (!options->locked) {
        const int to = RowDropIndex(x);
        const int from = dragItem->GetIndex();
        if (to >= 0 && to != from) {
            ClearDropHover();
            if (!MoveItem(from, to))
                return false;
            dragItem->SetIndex(to);
            redraw = 1;
            return true;
        }
    }
    // An outside drag highlights the item that would take its data.
    if (!dropTarget.IsInMessage())
        return false;
    const int index = algorithm->IndexAt(x, false);
    if (index == dropHoverIndex)
        return false;
    ClearDropHover();
    if (ZTDockItem* item = GetItem(index); item && item->AcceptsDrop(dropTarget.GetDataObject())) {
        item->pressed = true;
        redraw = 1;
        if (item->visible)
            ShowLabelFor(item);
        dropHoverIndex = index;
    }
    return false;
}

int ZTDockWnd::RowDropIndex(int x)
{
    if (count <= 0)
        return -1;
    return std::clamp(algorithm->DropIndexAt(x, 0, count - 1, false), 0, count - 1);
}

void ZTDockWnd::ClearDropHover()
{
    if (ZTDockItem* item = GetItem(dropHoverIndex)) {
        item->pressed = false;
        redraw = 1;
    }
    if (label)
        label->SetShown(false);
    dropHoverIndex = -1;
}
