// The dock window's value rules: the screen-edge hotspot, automatic hiding, the arithmetic of
// the tick, the pointer poll's pace, the window's item indices across row changes, command routing and the answers of
// the hook query and the docklet messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brindle/BrindleMessages.h"
#include "dock-resources/ResourceIds.h"
#include "engine/DockCommandRules.h"
#include "engine/DockHidingRules.h"
#include "engine/DockHotspot.h"
#include "engine/DockMessageRules.h"
#include "engine/DockTickMath.h"
#include "engine/DockWindowIndices.h"
#include "engine/MousePollRules.h"
#include "engine/PressWatch.h"
#include "hook-library/ZTHookApi.h"

using namespace tolvane;

namespace {

// A 1024x768 screen. The horizontal dock is 400 wide and 60 thick; the vertical one the same
// turned. growthRoom 50, startInset 10, endInset 20, span 200:
//
//   bottom:  dock x 300..700, y 708..768   span (300+50+10, 560) = (360, 560) exclusive
//   top:     dock x 300..700, y 0..60      span (300+50+20, 570) = (370, 570)
//   right:   dock x 964..1024, y 200..600  span (260, 460)
//   left:    dock x 0..60, y 200..600      span (270, 470)
HotspotGeometry Geometry(int position, bool fullMargin, bool useMargin)
{
    HotspotGeometry g;
    g.position = position;
    g.screen = {0, 0, 1024, 768};
    if (position <= 2)
        g.dock = {300, 0, 700, 60};
    else if (position <= 5)
        g.dock = {300, 708, 700, 768};
    else if (position <= 8)
        g.dock = {0, 200, 60, 600};
    else
        g.dock = {964, 200, 1024, 600};
    g.growthRoom = 50;
    g.startInset = 10;
    g.endInset = 20;
    g.span = 200;
    g.fullMargin = fullMargin;
    g.useMarginHotspot = useMargin;
    return g;
}

}  // namespace

TEST(DockHotspot, EdgesSpansAndFullMargin)
{
    struct Case {
        int position;
        POINT screenPoint;
        bool fullMargin;
        bool useMargin;
        bool expected;
    };
    const Case cases[] = {
        // bottom: last row only, span starts at startInset, both ends exclusive
        {4, {400, 767}, false, false, true},
        {4, {400, 766}, false, false, false},
        {4, {360, 767}, false, false, false},
        {4, {361, 767}, false, false, true},
        {4, {559, 767}, false, false, true},
        {4, {560, 767}, false, false, false},
        {4, {100, 767}, true, false, false},  // full margin needs both options
        {4, {100, 767}, false, true, false},
        {4, {100, 767}, true, true, true},
        // top: the first two rows count, span starts at endInset
        {1, {400, 1}, false, false, true},
        {1, {400, 2}, false, false, false},
        {1, {365, 0}, false, false, false},
        {1, {371, 0}, false, false, true},
        // right and left run along y
        {10, {1023, 300}, false, false, true},
        {10, {1022, 300}, false, false, false},
        {10, {1023, 260}, false, false, false},
        {7, {1, 300}, false, false, true},
        {7, {0, 265}, false, false, false},
        {7, {0, 271}, false, false, true},
        {7, {2, 300}, false, false, false},
        // no such position: no hotspot
        {12, {400, 767}, true, true, false},
    };
    for (const Case& c : cases) {
        const HotspotGeometry g = Geometry(c.position, c.fullMargin, c.useMargin);
        const POINT client{c.screenPoint.x - g.dock.left, c.screenPoint.y - g.dock.top};
        EXPECT_EQ(c.expected, PointInHotspot(g, client))
            << "position " << c.position << " at " << c.screenPoint.x << "," << c.screenPoint.y;
    }
}

TEST(DockHiding, EdgeRequests)
{
    struct Case {
        EdgeSituation situation;
        DWORD expected;
    };
    const Case cases[] = {
        // automatic hiding: nothing while the pointer is over the dock
        {{true, false, false, false, 0}, 0},
        {{true, false, true, true, 0}, 0},
        // hidden: only the hotspot reveals, and never twice
        {{true, true, true, true, 0}, 16},
        {{true, true, true, false, 0}, 0},
        {{true, true, true, true, 16}, 0},
        // shown: hide unless in the hotspot or already hiding
        {{true, true, false, false, 0}, 32},
        {{true, true, false, true, 0}, 0},
        {{true, true, false, false, 32}, 0},
        {{true, true, false, false, 1}, 32},
        // without automatic hiding a hidden dock comes back wherever the pointer is
        {{false, false, true, false, 0}, 16},
        {{false, true, false, false, 0}, 0},
        {{false, true, true, false, 16}, 0},
    };
    for (const Case& c : cases) {
        const EdgeSituation& s = c.situation;
        EXPECT_EQ(c.expected, EdgeRequest(s)) << s.automaticHide << s.pointerOutside << s.hidden << s.inHotspot
                                              << " state " << s.state;
    }
}

TEST(DockHiding, RevealWaitsOnTheTimerAndOtherRequestsCancelIt)
{
    struct Case {
        DWORD bits;
        int delay;
        bool timerRunning;
        bool kill, start, set;
    };
    const Case cases[] = {
        {16, 500, false, false, true, false},   // delayed reveal starts the timer
        {16, 500, true, false, false, false},   // ... once
        {16, 30, false, false, false, true},    // 30 ms or less: at once
        {16, 30, true, false, false, true},
        {32, 500, true, true, false, true},     // a hide request kills a pending reveal
        {32, 500, false, false, false, true},
        {1, 500, true, true, false, true},
    };
    for (const Case& c : cases) {
        const StateRequestPlan plan = PlanStateRequest(c.bits, c.delay, c.timerRunning);
        EXPECT_EQ(c.kill, plan.killRevealTimer) << c.bits << "/" << c.delay << "/" << c.timerRunning;
        EXPECT_EQ(c.start, plan.startRevealTimer) << c.bits << "/" << c.delay << "/" << c.timerRunning;
        EXPECT_EQ(c.set, plan.setState) << c.bits << "/" << c.delay << "/" << c.timerRunning;
    }
}

// A held press whose release or pointer no longer reaches the dock, told from the polls.
TEST(PressWatch, ReleaseAndPointerThatNoLongerReachTheDock)
{
    using Verdict = PressWatch::Verdict;
    const POINT here{100, 1000}, away{100, 500};
    struct Poll {
        bool buttonDown;
        POINT pointer, input;
    };
    struct Case {
        const char* what;
        bool pressedWithButtonDown;
        std::vector<Poll> polls;
        Verdict last;
    };
    const std::vector<Poll> held(20, Poll{true, here, here});
    std::vector<Poll> awayLong(PressWatch::kLostPolls, Poll{true, away, here});
    std::vector<Poll> awayShort(PressWatch::kLostPolls - 1, Poll{true, away, here});
    awayShort.push_back(Poll{true, away, away}); // the moves caught up
    const Case cases[] = {
        {"held still", true, held, Verdict::Held},
        {"the release went by unreported", true, {{true, here, here}, {false, here, here}, {false, here, here}},
         Verdict::Released},
        {"a release still queued for one poll", true, {{false, here, here}, {true, here, here}}, Verdict::Held},
        {"the pointer stays where no input reports it", true, awayLong, Verdict::Lost},
        {"a burst of moves that catches up", true, awayShort, Verdict::Held},
        {"a press made without the button (a sent message)", false, {{false, away, here}, {false, away, here}},
         Verdict::Held},
    };
    for (const Case& c : cases) {
        PressWatch watch;
        watch.Start(c.pressedWithButtonDown);
        Verdict verdict = Verdict::Held;
        for (const Poll& poll : c.polls)
            verdict = watch.Poll(poll.buttonDown, poll.pointer, poll.input);
        EXPECT_EQ(c.last, verdict) << c.what;
    }

    // A new press starts counting afresh; a stopped watch says nothing.
    PressWatch watch;
    watch.Start(true);
    watch.Poll(false, here, here);
    watch.Start(true);
    EXPECT_EQ(Verdict::Held, watch.Poll(false, here, here));
    watch.Stop();
    EXPECT_EQ(Verdict::Held, watch.Poll(false, away, here));
    EXPECT_EQ(Verdict::Held, watch.Poll(false, away, here));
}

TEST(DockTickMath, ZoomSlideRevealAndHideStopAtTheirLimits)
{
    // 48 to 96 by 10: five steps, the last one clipped.
    int zoom = 48, ticks = 0;
    while (zoom < 96) {
        zoom = tick::ZoomIn(zoom, 10, 96);
        ++ticks;
    }
    EXPECT_EQ(96, zoom);
    EXPECT_EQ(5, ticks);
    EXPECT_EQ(48, tick::ZoomOut(50, 7, 48));
    EXPECT_EQ(0, tick::SlideOut(5));
    EXPECT_EQ(42, tick::SlideOut(48));

    // Fully hidden at 60: the first step drops by farInset + 1, then by twice the in-step.
    EXPECT_EQ(55, tick::RevealStart(60, 60, 4));
    EXPECT_EQ(30, tick::RevealStart(30, 60, 4));
    EXPECT_EQ(35, tick::Reveal(55, -10, 10));
    EXPECT_EQ(-10, tick::Reveal(5, -10, 10));
    EXPECT_EQ(60, tick::Hide(55, 60, 8));
    EXPECT_EQ(20, tick::Hide(12, 60, 8));
}

TEST(DockTickMath, GrowthKeepsPaceWithABusyEffect)
{
    // Without an effect: 6 per tick up to small.
    EXPECT_EQ(6, tick::GrowIn(0, 48, false, 0.0f));
    EXPECT_EQ(48, tick::GrowIn(45, 48, false, 0.0f));

    // small 48: a step is 4 pixels, taken only while it stays below progress * 48 / 100.
    struct Case {
        int grow;
        float progress;
        int expected;
    };
    const Case cases[] = {
        {0, 0.0f, 0},      // nothing before the effect moves
        {0, 8.4f, 0},      // limit 403/100 = 4: 4 is not below 4
        {0, 10.5f, 4},     // limit 504/100 = 5
        {4, 10.5f, 4},
        {40, 100.0f, 44},
        {44, 100.0f, 44},  // 48 is not below 48: the end waits for the effect to finish
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, tick::GrowIn(c.grow, 48, true, c.progress)) << c.grow << " at " << c.progress;
}

TEST(DockWindowIndices, FollowInsertsAndRemovalsOfTheRow)
{
    DockWindowIndices indices;
    indices.minimizedIndex = 2;
    indices.dropHoverIndex = 5;
    indices.pressedIndex = 0;
    indices.rightPressedIndex = -1;

    indices.OnRowChanged(1, +1);  // an insert before 2 and 5, after 0
    EXPECT_EQ(3, indices.minimizedIndex);
    EXPECT_EQ(6, indices.dropHoverIndex);
    EXPECT_EQ(0, indices.pressedIndex);
    EXPECT_EQ(-1, indices.rightPressedIndex);

    indices.OnRowChanged(0, +1);  // inserting at an index moves the item there
    EXPECT_EQ(1, indices.pressedIndex);
    EXPECT_EQ(4, indices.minimizedIndex);
    EXPECT_EQ(7, indices.dropHoverIndex);

    indices.OnRowChanged(4, -1);  // the growing item went: its index is cleared
    EXPECT_EQ(-1, indices.minimizedIndex);
    EXPECT_EQ(6, indices.dropHoverIndex);
    EXPECT_EQ(1, indices.pressedIndex);

    indices.OnRowChanged(0, -1);  // a removal before shifts down
    EXPECT_EQ(0, indices.pressedIndex);
    EXPECT_EQ(5, indices.dropHoverIndex);

    EXPECT_TRUE(DockWindowIndices::IsValid(0, 1));
    EXPECT_FALSE(DockWindowIndices::IsValid(1, 1));
    EXPECT_FALSE(DockWindowIndices::IsValid(-1, 3));
}

TEST(DockCommands, PositionsAndRoutes)
{
    struct Case {
        UINT id;
        int position;
    };
    const Case positions[] = {
        {ID_POSITION_BOTTOM_LEFT, 3}, {ID_POSITION_BOTTOM_CENTER, 4}, {ID_POSITION_BOTTOM_RIGHT, 5},
        {ID_POSITION_LEFT_TOP, 6},    {ID_POSITION_LEFT_CENTER, 7},   {ID_POSITION_LEFT_BOTTOM, 8},
        {ID_POSITION_RIGHT_TOP, 9},   {ID_POSITION_RIGHT_CENTER, 10}, {ID_POSITION_RIGHT_BOTTOM, 11},
        {ID_POSITION_TOP_LEFT, 0},    {ID_POSITION_TOP_CENTER, 1},    {ID_POSITION_TOP_RIGHT, 2},
        {ID_DOCK_LOCKED, -1},         {ID_ITEM_PROPERTIES, -1},       {0, -1},
    };
    for (const Case& c : positions)
        EXPECT_EQ(c.position, PositionForCommand(c.id)) << std::hex << c.id;

    EXPECT_EQ(CommandRoute::Position, RouteCommand(ID_POSITION_BOTTOM_LEFT));
    EXPECT_EQ(CommandRoute::Position, RouteCommand(ID_POSITION_TOP_RIGHT));
    EXPECT_EQ(CommandRoute::ShellMenu, RouteCommand(1));
    EXPECT_EQ(CommandRoute::ShellMenu, RouteCommand(0x7FFF));
    EXPECT_EQ(CommandRoute::Table, RouteCommand(0));
    EXPECT_EQ(CommandRoute::Table, RouteCommand(0x8000));
    EXPECT_EQ(CommandRoute::Table, RouteCommand(ID_DOCK_EXIT));
    EXPECT_EQ(CommandRoute::Table, RouteCommand(ID_ITEM_REMOVE));
}

TEST(DockMessages, HookQueryNeedsTheGuard)
{
    struct Case {
        WPARAM guard;
        LPARAM what;
        bool minimizeToDock;
        LRESULT expected;
    };
    const WPARAM good = ztlib::hook::kQueryGuard;
    const Case cases[] = {
        {good, 1, false, 0x31},
        {good, 2, true, 1},
        {good, 2, false, 0},
        {good, 7, false, 1},  // an unknown question answers 1
        {good, 0, false, 1},
        {0, 1, true, 0},      // a wrong guard answers 0 whatever is asked
        {good + 1, 2, true, 0},
        {0, 7, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, AnswerHookQuery(c.guard, c.what, 0x31, c.minimizeToDock)) << c.guard << "/" << c.what;
}

TEST(DockMessages, DockletMessageRange)
{
    EXPECT_FALSE(IsDockletMessage(WM_ZTDOCK_TICK));  // the tick has its own entry
    EXPECT_TRUE(IsDockletMessage(WM_ZTDOCK_REMOVEITEM));
    EXPECT_TRUE(IsDockletMessage(0x535));
    EXPECT_TRUE(IsDockletMessage(0x536));
    EXPECT_TRUE(IsDockletMessage(WM_ZTDOCK_LOADIMAGE));
    EXPECT_FALSE(IsDockletMessage(WM_ZTDOCK_LOADIMAGE + 1));
}

TEST(DockMessages, ChosenPathIsAlwaysTerminated)
{
    char out[kDockletTextBytes];

    EXPECT_TRUE(CopyPathToDockletBuffer(L"C:\\Pictures\\a.png", out));
    EXPECT_STREQ("C:\\Pictures\\a.png", out);

    // 389 characters and the terminator fill the buffer exactly.
    const std::wstring fits(kDockletTextBytes - 1, L'x');
    EXPECT_TRUE(CopyPathToDockletBuffer(fits.c_str(), out));
    EXPECT_EQ(kDockletTextBytes - 1, std::string(out).size());

    // One more does not fit: an empty text, never an unterminated one.
    const std::wstring tooLong(kDockletTextBytes, L'x');
    std::memset(out, 'y', sizeof out);
    EXPECT_FALSE(CopyPathToDockletBuffer(tooLong.c_str(), out));
    EXPECT_STREQ("", out);

    EXPECT_FALSE(CopyPathToDockletBuffer(nullptr, out));
    EXPECT_STREQ("", out);
    EXPECT_FALSE(CopyPathToDockletBuffer(L"a", nullptr));
}

// The pointer poll slows down only while the dock rests and the pointer is far from it and
// from its screen edge; anything going on, the pointer near, or a dock that hides keeps it fast.
TEST(MousePollPeriod, SlowOnlyAtRestWithThePointerFarAway)
{
    using namespace tolvane;
    const RECT screen{0, 0, 1280, 1024};
    struct Case {
        const char* what;
        int position;
        RECT dock;
        POINT pointer;
        bool busy, automaticHide;
        UINT period;
    } cases[] = {
        {"bottom dock, pointer far up", 4, {400, 900, 880, 1024}, {640, 300}, false, false, kRestingMousePollMs},
        {"bottom dock, pointer on it", 4, {400, 900, 880, 1024}, {640, 1000}, false, false, kMousePollMs},
        {"bottom dock, pointer just above it", 4, {400, 900, 880, 1024}, {640, 900 - kNearDockPixels}, false, false,
         kMousePollMs},
        {"bottom dock, pointer near the edge far beside it", 4, {400, 900, 880, 1024}, {20, 1023 - kNearDockPixels},
         false, false, kMousePollMs},
        {"bottom dock, pointer far beside it above the edge band", 4, {400, 900, 880, 1024},
         {20, 1023 - kNearDockPixels - 1}, false, false, kRestingMousePollMs},
        {"top dock, pointer near the top edge", 1, {400, 0, 880, 120}, {1200, 100}, false, false, kMousePollMs},
        {"top dock, pointer low", 1, {400, 0, 880, 120}, {640, 800}, false, false, kRestingMousePollMs},
        {"left dock, pointer near the left edge", 7, {0, 300, 120, 700}, {150, 20}, false, false, kMousePollMs},
        {"right dock, pointer near the right edge", 10, {1160, 300, 1280, 700}, {1200, 1000}, false, false,
         kMousePollMs},
        {"right dock, pointer left", 10, {1160, 300, 1280, 700}, {200, 500}, false, false, kRestingMousePollMs},
        {"something going on", 4, {400, 900, 880, 1024}, {640, 300}, true, false, kMousePollMs},
        {"a dock that hides", 4, {400, 900, 880, 1024}, {640, 300}, false, true, kMousePollMs},
    };
    for (const Case& c : cases) {
        MousePollSituation situation;
        situation.position = c.position;
        situation.screen = screen;
        situation.dock = c.dock;
        situation.pointer = c.pointer;
        situation.busy = c.busy;
        situation.automaticHide = c.automaticHide;
        EXPECT_EQ(MousePollPeriod(situation), c.period) << c.what;
    }
}
