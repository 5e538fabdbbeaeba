// The dock window over time: the tick that advances every animation, the five timers, the
// mouse poll, the reveal request with its delay, the published hover state and taking the
// keyboard focus.
#include "engine/DockHidingRules.h"
#include "engine/DockTickMath.h"
#include "engine/MousePollRules.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockLabel.h"
#include "engine/ZTDockWnd.h"
#include "engine/ZTItemOperation.h"
#include "foundation/WindowUtils.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

// Last: its SubclassWindow macro would rename the kit's member.
#include <windowsx.h>

using namespace tolvane;

LRESULT ZTDockWnd::OnTick(UINT, WPARAM, LPARAM, BOOL&)
{
    if (!IsWindow())
        return 0;
    bool moved = false;
    if (ZTItemOperation::liveCount != 0) {
        for (size_t i = 0; i < items.size(); ++i) {
            ZTDockItem* item = items[i];
            if (item->HasOperations() && item->StepOperations())
                moved = true;
        }
    }
    if (state == 0 && !moved && !redraw) {
        NoteTickOutcome();
        return 0;
    }

    bool showLabel = false;
    if (state != 0) {
        const bool dragging = IsDragging();
        const int small = RowSmallSize();

        if (state & StateMagnifyIn) {
            const int h = MagnifiedSize();
            if (zoomSize < h) {
                zoomSize = tick::ZoomIn(zoomSize, magnifyInStep, h);
                moved = true;
            } else {
                ClearState(StateMagnifyIn);
                if (!(state & (StateReveal | StateHide)))
                    redraw = 1;
            }
            showLabel = showLabel || !dragging;
        }

        if (state & StateMagnifyOut) {
            if (zoomSize > small) {
                zoomSize = tick::ZoomOut(zoomSize, magnifyOutStep, small);
                moved = true;
            } else {
                SetHoverState(0);
                ClearState(StateMagnifyOut);
            }
        }

        if ((state & StateSlideOut) && mouseLockCount == 0) {
            if (slideSize > 0) {
                slideSize = tick::SlideOut(slideSize);
                SetItemWidth(slideSize, removalIndex);
                moved = true;
            } else {
                Relayout(false, -1);
                ClearState(StateSlideOut);
                slideSize = small;
                RemoveItemAt(removalIndex);
                removalIndex = -1;
                // The row lost an item: the next frame shows it, wherever the pointer is (a
                // frame left as it was would keep the empty slot on the screen).
                redraw = 1;
                if (!dragging && !IsOutside(MessagePoint()))
                    showLabel = true;
            }
        }

        if ((state & StateGrowIn) && mouseLockCount == 0) {
            if (growSize < small) {
                growSize = tick::GrowIn(growSize, small, IsEffectBusy(), EffectProgress());
                moved = SetItemWidth(growSize, pendingIndex);
            } else if (!IsEffectBusy()) {
                // The index follows the row and is cleared when its item left; check it anyway.
                if (ZTDockItem* shown = GetItem(minimizedIndex)) {
                    shown->visible = true;
                    shown->keepAspect = false;
                    if (effectWindow)
                        effectWindow->SetVisible(false);
                }
                minimizedIndex = -1;
                Relayout(false, -1);
                ClearState(StateGrowIn);
                growSize = 0;
                pendingIndex = -1;
                redraw = 1;
            }
        }

        if (state & StateReveal) {
            edgeOffset = tick::RevealStart(edgeOffset, normalThickness, farInset);
            const int target = edgeInset - theme->margin;
            if (edgeOffset > target) {
                edgeOffset = tick::Reveal(edgeOffset, target, magnifyInStep);
                moved = true;
            } else {
                ClearState(StateReveal);
                if (options->automaticHide)
                    redraw = 1;
                hidden = 0;
            }
        }

        if (state & StateHide) {
            const int target = normalThickness;
            if (edgeOffset < target) {
                edgeOffset = tick::Hide(edgeOffset, target, magnifyOutStep);
                moved = true;
            } else {
                ClearState(StateHide);
                hidden = 1;
            }
        }
    }

    // A restore that arrived while the row was busy takes its turn once it is free.
    if (!queuedRestores.empty())
        ServeQueuedRestores();

    // Taken before painting: a redraw that the effect thread asks for while this one paints
    // stays set for the next tick.
    const bool redrawNow = redraw.Take() != 0;
    if (state != 0 && moved) {
        Refresh(false);
        if (showLabel && label)
            label->SetShown(true);
    } else if (moved || redrawNow) {
        Refresh(hoverState != 0);
        if (showLabel && label)
            label->SetShown(true);
    }
    NoteTickOutcome();
    return 0;
}

void ZTDockWnd::StopTimer(UINT_PTR id, UINT_PTR& field)
{
    if (field)
        KillTimer(id);
    field = 0;
}

LRESULT ZTDockWnd::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    switch (wParam) {
    case kRunningScanTimer:
        RunningScan();
        break;
    case kLongPressTimer: {
        KillTimer(kLongPressTimer);
        longPressTimer = 0;
        const POINT p = MessagePoint();
        SendMessage(RegisteredMessages().longPress, 0, MAKELPARAM(p.x, p.y));
        break;
    }
    case kHotspotTimer: {
        KillTimer(kHotspotTimer);
        hotspotTimer = 0;
        if (options->useMarginHotspot && InHotspot(MessagePoint()) && mayTakeFocus && !options->neverTakeFocus)
            TakeFocus();
        break;
    }
    case kAutoHideTimer:
        KillTimer(kAutoHideTimer);
        autoHideTimer = 0;
        if (InHotspot(MessagePoint()))
            SetState(StateReveal);
        break;
    default: // the mouse poll, and any timer id nobody else claims
        PollMouse();
        break;
    }
    return 0;
}

void ZTDockWnd::PollMouse()
{
    if (!WatchPress()) {
        const POINT p = MessagePoint();
        if (IsOutside(p))
            OnMouseOutside(p);
        else
            OnMouseInside(p);
    }
    PaceMousePoll();
}

void ZTDockWnd::PaceMousePoll()
{
    if (!mousePollTimer || !IsWindow())
        return; // stopped: the dock ends, or its poll is driven from elsewhere
    tolvane::MousePollSituation situation;
    situation.busy = state != 0 || hoverState != 0 || pressedIndex >= 0 || rightPressedIndex >= 0 || IsDragging() ||
                     (label && label->shown) || longPressTimer || hotspotTimer || autoHideTimer || windowToActivate;
    situation.automaticHide = options->automaticHide;
    situation.position = position;
    GetScreenRect(&situation.screen);
    GetDockRect(&situation.dock);
    situation.pointer = MessagePoint();
    ClientToScreen(&situation.pointer);
    const UINT period = tolvane::MousePollPeriod(situation);
    if (period == mousePollPeriod)
        return;
    if (const UINT_PTR timer = SetTimer(kMousePollTimer, period)) {
        mousePollTimer = timer;
        mousePollPeriod = period;
    }
}

void ZTDockWnd::RequestState(DWORD bits)
{
    const StateRequestPlan plan = PlanStateRequest(bits, options->autoHideDelay, autoHideTimer != 0);
    if (plan.killRevealTimer)
        StopTimer(kAutoHideTimer, autoHideTimer);
    if (plan.startRevealTimer)
        autoHideTimer = SetTimer(kAutoHideTimer, static_cast<UINT>(options->autoHideDelay));
    if (plan.setState)
        SetState(bits);
}

void ZTDockWnd::SetHoverState(int value)
{
    hoverState = value;
    if (value == 0)
        mayTakeFocus = true;
    if (!IsWindow())
        return;
    // Published for outside observers; nothing in the dock reads it back.
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, value);
    RefreshWindowFrame(m_hWnd);
}

void ZTDockWnd::TakeFocus()
{
    HWND foreground = Foreground();
    if (!windowToActivate)
        windowToActivate = foreground;
    if (foreground != m_hWnd && !IsFullScreenWindow(foreground))
        ForceForegroundWindow(m_hWnd);
}
