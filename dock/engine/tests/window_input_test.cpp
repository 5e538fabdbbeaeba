// The dock window over time and under the mouse: every animation of the tick from start to
// end, automatic hiding with its delayed reveal, clicks, the long press, dragging items off
// and back onto the dock, the menu loop's swallowed press and hovering without magnification.
#include <algorithm>

#include "DockWindowFixture.h"
#include "engine/ZTDockWndDrag.h"

namespace tolvane::test {
namespace {

using WindowTick = DockWindowFixture;

TEST_F(WindowTick, RevealsFromTheEdgeThenHidesAgain)
{
    ASSERT_TRUE(dock->state & StateReveal) << "the dock starts by sliding in";
    ASSERT_EQ(dock->edgeOffset, dock->normalThickness);
    // The resting offset of a shown dock: the slide brings edgeOffset down from normalThickness,
    // where the dock is hidden, to this value.
    const int target = dock->edgeInset - dock->theme->margin;
    // The maximum below covers a dock so thin that this one tick would carry it past the target;
    // the slide stops there instead.
    Tick();
    // The first step drops by farInset + 1 before the regular step.
    EXPECT_EQ(dock->edgeOffset,
              std::max(dock->normalThickness - (dock->farInset + 1) - 2 * dock->magnifyInStep, target));
    Reveal();
    EXPECT_EQ(dock->edgeOffset, target);
    EXPECT_EQ(dock->hidden, 0);
    RECT shown;
    GetWindowRect(dock->m_hWnd, &shown);

    dock->RequestState(StateHide);
    ASSERT_GT(TickUntilClear(StateHide), 0);
    EXPECT_EQ(dock->edgeOffset, dock->normalThickness);
    EXPECT_EQ(dock->hidden, 1);
    RECT hidden;
    GetWindowRect(dock->m_hWnd, &hidden);
    // Hiding moves the window itself down, so its top edge lies lower on the screen than when it
    // was shown.
    EXPECT_GT(hidden.top, shown.top);
}

TEST_F(WindowTick, MagnifiesInAndOutInWholeSteps)
{
    Reveal();
    const int small = options->smallSize;
    const int h = dock->MagnifiedSize();
    ASSERT_GT(h, small);
    dock->SetHoverState(1);
    dock->SetState(StateMagnifyIn);
    // The division rounds up because a last, shorter step is cut off at the full size. With sizes
    // 32 and 64 and a step of 5 that is (32 + 4) / 5 = 7 steps, and the state clears one tick
    // later, at the eighth.
    const int steps = (h - small + dock->magnifyInStep - 1) / dock->magnifyInStep;
    EXPECT_EQ(TickUntilClear(StateMagnifyIn), steps + 1);
    EXPECT_EQ(dock->zoomSize, h);

    dock->StopMagnify();
    // The hover value stays at 8 while the zoom runs out and drops to 0 only when the small size
    // is reached.
    EXPECT_EQ(dock->hoverState, 8);
    ASSERT_GT(TickUntilClear(StateMagnifyOut), 0);
    EXPECT_EQ(dock->zoomSize, small);
    EXPECT_EQ(dock->hoverState, 0);
    EXPECT_EQ(GetWindowLongPtrW(dock->m_hWnd, GWLP_USERDATA), 0) << "the hover value is published";
}

TEST_F(WindowTick, SlideOutRemovesTheItemAndGrowInAddsOne)
{
    Reveal();
    // The id is kept rather than the pointer or the index: the item is gone after the slide, and
    // its neighbours move up into its index.
    const INT_PTR leaving = Item(1)->id;
    ASSERT_TRUE(dock->SlideOut(1));
    ASSERT_GT(TickUntilClear(StateSlideOut), 0);
    EXPECT_EQ(dock->count, 3);
    EXPECT_EQ(dock->ItemById(leaving), nullptr);
    EXPECT_EQ(dock->removalIndex, -1);
    ASSERT_EQ(dialogs.removedItems.size(), 1u) << "an open dialog lets go of the item first";

    // The new slot starts with no width and widens tick by tick. pendingIndex names it while it
    // grows and returns to -1 at the end, as removalIndex does for a slide-out.
    ZTDockItem* added = dock->CreateItem(1, 0, true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->target.width, 0);
    ASSERT_GT(TickUntilClear(StateGrowIn), 0);
    EXPECT_EQ(added->target.width, options->smallSize);
    EXPECT_EQ(dock->pendingIndex, -1);
    EXPECT_EQ(dock->growSize, 0);
}

TEST_F(WindowTick, SlideAndGrowWaitWhileTheMouseIsLocked)
{
    Reveal();
    ASSERT_TRUE(dock->SlideOut(2));
    // A mouse lock holds the slide without dropping it: the state bit stays set and the size stays
    // full through all twenty ticks, so the slide can go on once the count is zero.
    dock->LockMouse();
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_EQ(dock->slideSize, options->smallSize);
    EXPECT_TRUE(dock->state & StateSlideOut);
    dock->mouseLockCount = 0;
    EXPECT_GT(TickUntilClear(StateSlideOut), 0);
}

TEST_F(WindowTick, GrowingSlotKeepsPaceWithABusyEffect)
{
    Reveal();
    // While the effect is reported busy, its progress in percent caps the width of the growing
    // slot.
    dock->effectBusyOverride = true;
    dock->effectProgress = 0;
    ASSERT_NE(dock->CreateItem(1, 0, true), nullptr);
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(dock->growSize, 0) << "no progress, no growth";
    dock->effectProgress = 50;
    for (int i = 0; i < 40; ++i)
        Tick();
    // At 50 percent a slot of 48 pixels must stay below 50 * 48 / 100 = 24, however many ticks
    // pass. It reaches its full width only after the effect is no longer busy.
    const int small = options->smallSize;
    EXPECT_GT(dock->growSize, 0);
    EXPECT_LT(dock->growSize, static_cast<int>(50.0f * small) / 100);
    EXPECT_TRUE(dock->state & StateGrowIn);
    dock->effectBusyOverride = false;
    EXPECT_GT(TickUntilClear(StateGrowIn), 0);
}

TEST_F(WindowTick, IdleTickPaintsNothing)
{
    Reveal();
    ASSERT_EQ(dock->state, 0u);
    const int before = dock->paints;
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(dock->paints, before);
    // The flag is good for one paint: the tick that serves it sets it back to 0, so a dock at rest
    // does not go on painting.
    dock->redraw = 1;
    Tick();
    EXPECT_EQ(dock->paints, before + 1);
    EXPECT_EQ(dock->redraw, 0);
}

TEST_F(WindowTick, MinimizedIndexLeavesWithItsItem)
{
    Reveal();
    // A minimized window's slot grows at 2, then turns round and slides out.
    ASSERT_NE(dock->CreateItem(2, 0, true), nullptr);
    // Set by hand, since no real window is minimized here. The index must not outlive its slot, or
    // a later grow-in would take another item for the minimized one.
    dock->minimizedIndex = 2;
    Tick();
    ASSERT_TRUE(dock->SlideOut(2));
    ASSERT_GT(TickUntilClear(StateSlideOut), 0);
    EXPECT_EQ(dock->minimizedIndex, -1);

    // A later grow-in shows no other item, even with an index beyond the row.
    Item(3)->visible = false;
    // Inserting at 0 moves the hidden item from index 3 to 4, which is where it is checked below.
    ASSERT_NE(dock->CreateItem(0, 0, true), nullptr);
    // The end of the grow-in has to check this index against the row before using it, and reset it
    // to -1 even when it names no item.
    dock->minimizedIndex = 99;
    ASSERT_GT(TickUntilClear(StateGrowIn), 0);
    EXPECT_FALSE(Item(4)->visible);
    EXPECT_EQ(dock->minimizedIndex, -1);
}

using WindowHiding = DockWindowFixture;

TEST_F(WindowHiding, RevealWaitsForTheDelayAndChecksTheHotspotAgain)
{
    options->automaticHide = true;
    // Long enough for the reveal to wait for a timer; the next test uses 30, which reveals without
    // one.
    options->autoHideDelay = 500;
    Reveal();
    pointer = Away();
    Poll();
    ASSERT_TRUE(dock->state & StateHide) << "shown, pointer away: hide";
    ASSERT_GT(TickUntilClear(StateHide), 0);

    pointer = BottomRowOverDock();
    Poll();
    EXPECT_NE(dock->autoHideTimer, 0u);
    EXPECT_FALSE(dock->state & StateReveal);
    // Leaving early cancels nothing: the timer fires and looks again.
    pointer = Away();
    Poll();
    EXPECT_NE(dock->autoHideTimer, 0u);
    // The timer message is sent by hand, so the test neither waits for the 500 milliseconds nor
    // depends on them. The handler clears the timer first of all questions of place: it is gone
    // even though the pointer is away and nothing is revealed.
    Send(WM_TIMER, ZTDockWnd::kAutoHideTimer);
    EXPECT_EQ(dock->autoHideTimer, 0u);
    EXPECT_FALSE(dock->state & StateReveal);

    // The second visit goes through the same wait, but now the pointer is still on the edge when
    // the timer fires.
    pointer = BottomRowOverDock();
    Poll();
    Send(WM_TIMER, ZTDockWnd::kAutoHideTimer);
    EXPECT_TRUE(dock->state & StateReveal);
}

TEST_F(WindowHiding, ShortDelayRevealsAtOnceAndAHideCancelsAPendingReveal)
{
    options->automaticHide = true;
    options->autoHideDelay = 30;
    Reveal();
    dock->RequestState(StateHide);
    ASSERT_GT(TickUntilClear(StateHide), 0);
    pointer = BottomRowOverDock();
    Poll();
    EXPECT_TRUE(dock->state & StateReveal);
    EXPECT_EQ(dock->autoHideTimer, 0u);

    ASSERT_GT(TickUntilClear(StateReveal), 0);
    dock->RequestState(StateHide);
    ASSERT_GT(TickUntilClear(StateHide), 0);
    // The pointer has not left the edge, so with the longer delay the next poll starts a timer
    // instead of revealing at once.
    options->autoHideDelay = 500;
    Poll();
    ASSERT_NE(dock->autoHideTimer, 0u);
    // The dock is already hidden, but the request still has to cancel the waiting reveal;
    // otherwise the dock would slide in after being told to hide.
    dock->RequestState(StateHide);
    EXPECT_EQ(dock->autoHideTimer, 0u);
    Poll();
    EXPECT_NE(dock->autoHideTimer, 0u) << "the next visit starts a new one";
}

TEST_F(WindowHiding, HotspotTimerTakesTheFocusAndNotesTheWindowToGiveItBack)
{
    options->useMarginHotspot = true;
    options->neverTakeFocus = false;
    options->hotspotDelay = 250;
    Reveal();
    // Stands for the window the user was working in. It is destroyed only after the check, so its
    // handle is valid while the dock handles the timer.
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    foreground = other;
    pointer = BottomRowOverDock();
    dock->SendMessage(WM_TIMER, 35);
    EXPECT_EQ(dock->windowToActivate, other);
    DestroyWindow(other);
}

// StartDrag does not report whether a drag began, so each test checks IsDragging itself where it
// matters. The returned point lets a test release at the same place or straight above it.
class WindowMouse : public DockWindowFixture {
protected:
    // Presses on the item at `index` and moves along the row past the drag threshold, as a
    // hand starting a drag does: the point pressed.
    POINT StartDrag(int index)
    {
        const POINT p = ClientOver(index);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, Pack(p));
        // Ten pixels are well beyond half of the usual system drag width of 4, and the move stays
        // in the row so that the item does not leave the dock yet.
        Send(WM_MOUSEMOVE, MK_LBUTTON, Pack(POINT{p.x + 10, p.y}));
        return p;
    }
};

TEST_F(WindowMouse, ClickBouncesOnlyWhenTheItemActed)
{
    Reveal();
    for (bool acts : {true, false}) {
        ScriptedItem* item = Item(1);
        item->acts = acts;
        // The second pass expects no bounce, so the one from the first pass must be removed,
        // together with its recorded click.
        item->ClearOperations();
        item->events.clear();
        const POINT p = ClientOver(1);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, Pack(p));
        EXPECT_EQ(dock->pressedIndex, 1);
        EXPECT_TRUE(item->pressed);
        EXPECT_NE(dock->longPressTimer, 0u);
        Send(WM_LBUTTONUP, 0, Pack(p));
        // The click reaches the item in both passes; only its answer decides about the bounce.
        EXPECT_EQ(item->events, std::vector<int>{0});
        EXPECT_EQ(item->HasOperation(ZTItemOpBounce::kind), acts) << acts;
        EXPECT_FALSE(item->pressed);
        EXPECT_EQ(dock->pressedIndex, -1);
        EXPECT_EQ(dock->longPressTimer, 0u);
    }
    // An item that still animates is not pressed.
    Item(2)->idle = false;
    // The row is pressed at a valid place, so it is the item's own running animation that refuses
    // the press.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Pack(ClientOver(2)));
    EXPECT_EQ(dock->pressedIndex, -1);
}

TEST_F(WindowMouse, DragStartsAtHalfTheSystemThreshold)
{
    Reveal();
    const int half = GetSystemMetrics(SM_CXDRAG) / 2;
    // With a half of zero the first move below would go one pixel to the left and prove nothing.
    // With a drag width of 4 the half is 2: one pixel keeps the press, two start the drag.
    ASSERT_GT(half, 0);
    const POINT p = ClientOver(1);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Pack(p));
    Send(WM_MOUSEMOVE, MK_LBUTTON, Pack(POINT{p.x + half - 1, p.y}));
    EXPECT_FALSE(dock->IsDragging());
    EXPECT_EQ(dock->pressedIndex, 1);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Pack(POINT{p.x + half, p.y}));
    EXPECT_TRUE(dock->IsDragging());
    EXPECT_FALSE(Item(1)->visible) << "the item stays as a gap";
    // The drag takes over from the press, so neither a long press nor a click can follow from the
    // same button.
    EXPECT_EQ(dock->pressedIndex, -1);
    EXPECT_EQ(dock->longPressTimer, 0u);
}

TEST_F(WindowMouse, LongPressActsOnlyAtTheIdenticalPoint)
{
    Reveal();
    const POINT p = ClientOver(2);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Pack(p));
    const UINT longPress = RegisteredMessages().longPress;
    // One pixel away is already too far; the message is ignored, but the press goes on, so the
    // timer below can still complete it.
    Send(longPress, 0, Pack(POINT{p.x + 1, p.y}));
    EXPECT_TRUE(Item(2)->events.empty());
    // The timer sends the pointer's current place.
    pointer = ScreenOf(p);
    Send(WM_TIMER, ZTDockWnd::kLongPressTimer);
    EXPECT_EQ(Item(2)->events, std::vector<int>{3});
    EXPECT_EQ(dock->longPressTimer, 0u);
    EXPECT_EQ(dock->pressedIndex, -1);
    EXPECT_EQ(dock->windowToActivate, dock->m_hWnd);
    // The long press has already given up pressedIndex, which leaves this release nothing to
    // click.
    Send(WM_LBUTTONUP, 0, Pack(p));
    EXPECT_EQ(Item(2)->events, std::vector<int>{3}) << "no click follows a long press";
}

TEST_F(WindowMouse, DraggedOffTheGapSlidesOutAndBackAGapGrows)
{
    Reveal();
    StartDrag(1);
    ASSERT_TRUE(dock->IsDragging());

    pointer = Away();
    // The poll, not a mouse message, notices that the pointer has left and starts closing the gap.
    Poll();
    EXPECT_TRUE(dock->state & StateSlideOut);
    EXPECT_FALSE(dock->dragItem->inDock);
    ASSERT_GT(TickUntilClear(StateSlideOut), 0);
    EXPECT_EQ(dock->count, 3);

    pointer = ScreenOf(ClientOver(1));
    Poll();
    ASSERT_EQ(dock->count, 4) << "back over the row the item returns as a gap";
    EXPECT_TRUE(dock->state & StateGrowIn);
    EXPECT_TRUE(dock->dragItem->inDock);
    // The index is asked of the drag window because the place under the pointer decides where the
    // gap opens, which need not be the old index.
    ZTDockItem* gap = dock->GetItem(dock->dragItem->GetIndex());
    ASSERT_NE(gap, nullptr);
    EXPECT_STREQ(gap->name, L"two");
    EXPECT_FALSE(gap->visible);

    ASSERT_GT(TickUntilClear(StateGrowIn), 0);
    const POINT over = ClientOver(2);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Pack(over));
    Send(WM_LBUTTONUP, 0, Pack(over));
    EXPECT_FALSE(dock->IsDragging());
    for (int i = 0; i < dock->count; ++i)
        EXPECT_TRUE(dock->GetItem(i)->visible) << i;
}

TEST_F(WindowMouse, AnItemLetGoWhileItsOldGapStillSlidesOutStaysInTheRow)
{
    Reveal();
    StartDrag(1);
    ASSERT_TRUE(dock->IsDragging());
    pointer = Away();
    Poll();
    ASSERT_TRUE(dock->state & StateSlideOut);

    // Back over the row before the old gap has gone: no new gap can open yet.
    const POINT back = ClientOver(3);
    pointer = ScreenOf(back);
    // This poll would normally open a gap under the pointer, but a row that is still closing one
    // cannot take it, so the release below finds the item without a slot.
    Poll();
    Send(WM_MOUSEMOVE, MK_LBUTTON, Pack(back));
    ASSERT_TRUE(dock->state & StateSlideOut) << "let go while the old gap still slides out";
    Send(WM_LBUTTONUP, 0, Pack(back));
    EXPECT_FALSE(dock->IsDragging());
    // Both states are waited for, because the return of the item may need a new slot to grow after
    // the old one has closed.
    TickUntilClear(StateSlideOut | StateGrowIn);

    ASSERT_EQ(dock->count, 4) << "the dragged item is back in the row";
    // Counting by name catches both ways to go wrong: the item lost with its old gap, or put back
    // twice.
    int copies = 0;
    for (int i = 0; i < dock->count; ++i) {
        copies += CString(dock->GetItem(i)->name) == L"two" ? 1 : 0;
        EXPECT_TRUE(dock->GetItem(i)->visible) << "no empty slot at " << i;
        EXPECT_EQ(dock->GetItem(i)->target.width, options->smallSize) << i;
    }
    EXPECT_EQ(copies, 1);
}

TEST_F(WindowMouse, AnItemDroppedOnTheOuterPartOfEitherEndLandsThereAndShows)
{
    Reveal();
    // The first pass carries item 1 to the end of the row, the second carries item 2 to the start.
    for (bool toEnd : {true, false}) {
        const int from = toEnd ? 1 : 2;
        ZTDockItem* dragged = dock->GetItem(from);
        // An item that still animates from the first pass would refuse the press. The limit of
        // 2000 ticks turns an animation that never ends into a failed drag check instead of a
        // hang.
        for (int ticks = 0; ticks < 2000 && !dragged->idle; ++ticks)
            Tick();
        const POINT p = StartDrag(from);
        ASSERT_TRUE(dock->IsDragging());
        // Over the outer fifth of the last (or first) item, where the drop index lies past
        // the row.
        ZTDockItem* edge = dock->GetItem(toEnd ? dock->count - 1 : 0);
        const int x = toEnd ? edge->target.Right() - 2 : edge->target.left + 2;
        // Item rectangles leave out half of the window's growth room, which client points include:
        // a right edge of 300 with a half room of 40 gives x = 298 and a point at 338.
        const POINT over{x + dock->HalfGrowthRoom(), p.y};
        ASSERT_FALSE(dock->IsOutside(over));
        Send(WM_MOUSEMOVE, MK_LBUTTON, Pack(over));
        Send(WM_LBUTTONUP, 0, Pack(over));
        EXPECT_FALSE(dock->IsDragging());
        EXPECT_EQ(dock->GetItem(toEnd ? dock->count - 1 : 0), dragged) << toEnd;
        for (int i = 0; i < dock->count; ++i)
            EXPECT_TRUE(dock->GetItem(i)->visible) << "item " << i << (toEnd ? " after the end" : " before the start");
    }
}

TEST_F(WindowMouse, ReleaseOutsideBeforeThePollShowsTheMinimizedItemAgain)
{
    Reveal();
    Item(1)->type = 2; // a minimized window's item
    // The type was changed behind the dock's back, so its count has to be matched by hand.
    dock->minimizedCount = 1;
    const POINT p = StartDrag(1);
    ASSERT_TRUE(dock->IsDragging());
    // No poll has run since the drag began, so the item still sits in the row as a gap. Releasing
    // above the window then only has to make it visible again.
    Send(WM_LBUTTONUP, 0, Pack(POINT{p.x, -40}));
    EXPECT_FALSE(dock->IsDragging());
    EXPECT_EQ(dock->count, 4);
    EXPECT_TRUE(Item(1)->visible);
    EXPECT_FALSE(dock->state & StateSlideOut) << "no copy is made and nothing slides out";
    EXPECT_EQ(dock->minimizedCount, 1);
}

TEST_F(WindowMouse, MinimizedItemDroppedOffAfterItsGapClosedComesBackAsACopy)
{
    Reveal();
    Item(1)->type = 2;
    Item(1)->poofs = false;
    dock->minimizedCount = 1;
    const POINT p = StartDrag(1);
    pointer = Away();
    Poll();
    // Here the gap is gone before the release, unlike in the test before, so the item has to be
    // inserted anew and its slot grows again.
    ASSERT_GT(TickUntilClear(StateSlideOut), 0);
    ASSERT_EQ(dock->count, 3);
    Send(WM_LBUTTONUP, 0, Pack(POINT{p.x, -40}));
    ASSERT_EQ(dock->count, 4) << "put back at once";
    int copies = 0;
    for (int i = 0; i < dock->count; ++i)
        copies += CString(dock->GetItem(i)->name) == L"two" ? 1 : 0;
    EXPECT_EQ(copies, 1) << "the dragged item itself comes back, not an empty one";
    EXPECT_TRUE(dock->state & StateGrowIn);
    // Taking the item out and putting it back must balance; a missed step on either side would
    // leave 0 or 2.
    EXPECT_EQ(dock->minimizedCount, 1);
    EXPECT_FALSE(dock->IsDragging());
}

TEST_F(WindowMouse, ANewDragKeepsItsPictureWhileAPoofPlays)
{
    Reveal();
    // Dragged off and dropped: the poof plays where the picture was.
    POINT p = StartDrag(1);
    ASSERT_TRUE(dock->IsDragging());
    Send(WM_LBUTTONUP, 0, Pack(POINT{p.x, -40}));
    ASSERT_FALSE(dock->IsDragging());

    // The next drag starts at once, while the poof still plays.
    p = StartDrag(2);
    ASSERT_TRUE(dock->IsDragging());
    HWND dragWindow = dock->dragItem->GetWindowHandle();
    ASSERT_TRUE(IsWindowVisible(dragWindow));
    // The place is noted while the poof still plays, to show later that its end neither hid nor
    // moved the new picture.
    RECT during{};
    GetWindowRect(dragWindow, &during);

    // The worker's end may leave messages for this thread, so the picture is judged only after the
    // loop below has dispatched them.
    ASSERT_TRUE(static_cast<ZTDockWndDrag*>(dock->dragItem)->WaitForWorkers(5000)) << "the poof ended";
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_TRUE(IsWindowVisible(dragWindow)) << "the poof's end left the new drag's picture alone";
    RECT after{};
    GetWindowRect(dragWindow, &after);
    EXPECT_TRUE(EqualRect(&after, &during));
    EXPECT_EQ(FindWindowW(L"ZTDockPoofClass", nullptr), nullptr) << "the poof's own window went with it";
    Send(WM_LBUTTONUP, 0, Pack(p));
}

TEST_F(WindowMouse, ThePressThatClosedAMenuIsSwallowed)
{
    Reveal();
    pointer = ScreenOf(ClientOver(1));
    // Closed by a press on the dock: that press still waits in the queue when the loop ends.
    PostMessageW(dock->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Pack(ClientOver(1)));
    Send(WM_EXITMENULOOP);
    EXPECT_TRUE(dock->swallowNextClick);
    MSG pending;
    // Dispatching delivers the waiting press, which uses up the flag: it presses nothing, and the
    // next press counts again.
    while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&pending);
    EXPECT_EQ(dock->pressedIndex, -1);
    EXPECT_FALSE(dock->swallowNextClick);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Pack(ClientOver(1)));
    EXPECT_EQ(dock->pressedIndex, 1);
    Send(WM_LBUTTONUP, 0, Pack(POINT{-100, -100})); // let go away from the dock: no click
    ASSERT_EQ(dock->pressedIndex, -1);

    // Closed by the keyboard with the pointer on the dock: no press waits, none is swallowed.
    Send(WM_EXITMENULOOP);
    EXPECT_FALSE(dock->swallowNextClick);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Pack(ClientOver(1)));
    EXPECT_EQ(dock->pressedIndex, 1);

    // Closed away from the dock: the hover ends at the next poll.
    pointer = Away();
    Send(WM_EXITMENULOOP);
    EXPECT_EQ(dock->hoverState, 1);
}

TEST_F(WindowMouse, WithoutMagnificationHoverShowsTheLabelWithoutZoom)
{
    options->magnification = false;
    // Changing the option alone is not enough for this test; the dock has to take over its
    // settings before it is revealed.
    dock->ApplySettings(-1, false);
    Reveal();
    pointer = ScreenOf(ClientOver(1));
    Poll();
    EXPECT_EQ(dock->hoverState, 1);
    EXPECT_FALSE(dock->state & StateMagnifyIn);
    EXPECT_EQ(dock->zoomSize, options->smallSize);
    EXPECT_TRUE(dock->label->shown);
    EXPECT_EQ(dock->label->item, Item(1));
    // An unknown timer id polls the mouse too.
    pointer = Away();
    Send(WM_TIMER, 77);
    // The hover goes straight to 0, without the value 8 seen while a magnification runs out,
    // because there is no zoom to undo.
    EXPECT_EQ(dock->hoverState, 0);
}

} // namespace
} // namespace tolvane::test
