// Show/hide desktop and application to front with windows of this process.
#include "AppToFront.h"
#include "DesktopShower.h"
#include "FixtureProcess.h"
#include "KeyInput.h"
#include "TempAppData.h"
#include "WindowUtils.h"
#include "ZOrder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace
{

// Owns a window that does nothing of its own, and destroys it with the object. Copying is ruled
// out because two owners would destroy the same handle.
class TestWindow
{
public:
    TestWindow(const wchar_t* title, RECT rect, const wchar_t* className = L"VistrelDesktopTest")
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className;
        // Registering the same class a second time fails harmlessly: the class stays in place
        // after the first window, and later windows are created from it.
        RegisterClassW(&windowClass);
        // The rectangle holds edges while the call wants a size: {100, 100, 400, 300} becomes 300
        // × 200 at 100, 100.
        m_window = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                   windowClass.hInstance, nullptr);
        ShowWindow(m_window, SW_SHOWNORMAL);
    }
    ~TestWindow() { DestroyWindow(m_window); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Handle() const { return m_window; }
    RECT Rect() const
    {
        RECT rect = {};
        GetWindowRect(m_window, &rect);
        return rect;
    }

private:
    HWND m_window = nullptr;
};

// Prints both rectangles when they differ, since EXPECT_TRUE alone would report just that the
// result was false.
bool Same(const RECT& a, const RECT& b)
{
    if (!EqualRect(&a, &b))
        std::printf("  %ld,%ld,%ld,%ld differs from %ld,%ld,%ld,%ld\n", a.left, a.top, a.right, a.bottom, b.left,
                    b.top, b.right, b.bottom);
    return EqualRect(&a, &b) != FALSE;
}

// Sharing an edge is no overlap: right and bottom are exclusive, so 0 to 10 and 10 to 20 have no
// pixel in common.
bool Overlap(const RECT& a, const RECT& b)
{
    RECT both = {};
    return IntersectRect(&both, &a, &b) != FALSE;
}

// Whether the rectangle overlaps the inside of a work area (moved windows may share an edge).
bool OverlapsWorkArea(const RECT& rect, const std::vector<MonitorRect>& monitors)
{
    for (const MonitorRect& monitor : monitors)
        if (Overlap(rect, monitor.work))
            return true;
    return false;
}

// Whether the rectangle shows on any monitor at all.
bool OnAnyMonitor(const RECT& rect)
{
    // Tests the full monitor area, including what a taskbar takes up, and so asks more than
    // OverlapsWorkArea does.
    for (const MonitorRect& monitor : GetMonitorRects())
        if (Overlap(rect, monitor.monitor))
            return true;
    return false;
}

RECT RectOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// Another program with one window of this title at this place.
std::unique_ptr<FixtureProcess> StartProgram(const wchar_t* title, RECT rect = RECT{100, 100, 500, 400})
{
    FixtureProcess::Window spec;
    spec.title = title;
    spec.rect = rect;
    return std::make_unique<FixtureProcess>(spec);
}

// The condition never comes true, so PumpUntil runs to its limit. That gives moves, activations
// and the messages they cause time to take effect before a test reads positions.
void Settle()
{
    PumpUntil([] { return false; }, 150);
}

// All tests of the group share one temporary settings folder, made before the first and deleted
// after the last.
class Desktop : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_appData = new TempAppData();
        // Two exclusions, parted by a colon. The first test below has one window that matches by
        // title and one that matches by class.
        suite::test::WriteBytes(s_appData->ConfigPath(), "dexcludes=Keep Me:SpecialClass\n");
    }
    static void TearDownTestSuite() { delete s_appData; }
    static TempAppData* s_appData;
};
TempAppData* Desktop::s_appData = nullptr;

} // namespace

TEST(DesktopShrink, WorkAreasShrinkByTenOrMeetInTheMiddle)
{
    MonitorRect big, small;
    big.work = {0, 0, 1280, 1024};
    // The first area is large enough to lose 10 on each side: 0 to 1280 becomes 10 to 1270. This
    // one is 15 wide, less than the 20 needed, so left and right meet at (100 + 115) / 2 = 107.
    // Its height of 30 still leaves 210 to 220.
    small.work = {100, 200, 115, 230};
    const std::vector<MonitorRect> shrunk = DesktopShower::ShrinkWorkAreas({big, small});
    EXPECT_TRUE(Same(shrunk[0].work, RECT{10, 10, 1270, 1014}));
    EXPECT_TRUE(Same(shrunk[1].work, RECT{107, 210, 107, 220}));
    EXPECT_TRUE(DesktopShower::TouchesWorkArea({0, 0, 10, 10}, shrunk));  // shares the corner
    // Touching includes the edges: a right edge of 10 meets the shrunk area, which begins at 10,
    // and a right edge of 9 does not.
    EXPECT_FALSE(DesktopShower::TouchesWorkArea({0, 0, 9, 500}, shrunk));
}

TEST_F(Desktop, ShowMovesOrdinaryWindowsAndToggleBringsThemBack)
{
    TestWindow alpha(L"Alpha", {100, 100, 400, 300});
    TestWindow beta(L"Beta", {300, 200, 700, 600});
    TestWindow minimized(L"Gamma", {150, 150, 450, 350});
    ShowWindow(minimized.Handle(), SW_MINIMIZE);
    TestWindow byTitle(L"Please KEEP ME here", {500, 100, 800, 300});
    TestWindow byClass(L"Delta", {600, 300, 900, 500}, L"MySpecialClassName");
    // The class name merely begins like that of a tooltip, so this window has to move like any
    // ordinary one. The real tooltip below has to stay.
    TestWindow tooltipLike(L"Tip", {50, 600, 250, 700}, L"tooltips_class32_not");
    HWND tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"tip", WS_POPUP, 50, 800, 200, 40, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(tooltip, SW_SHOWNOACTIVATE);
    Settle();
    const TestWindow* stay[] = {&byTitle, &byClass};
    // Positions are noted after Settle and before the first toggle, as everything later is
    // compared with them.
    RECT before[2], tooltipBefore = {}, minimizedBefore = minimized.Rect();
    for (int i = 0; i < 2; ++i)
        before[i] = stay[i]->Rect();
    GetWindowRect(tooltip, &tooltipBefore);
    const RECT alphaBefore = alpha.Rect(), betaBefore = beta.Rect(), otherBefore = tooltipLike.Rect();

    DesktopShower shower;
    shower.Toggle();
    Settle();
    ASSERT_TRUE(shower.IsShown());
    for (const TestWindow* moved : {&alpha, &beta, &tooltipLike})
        EXPECT_FALSE(OverlapsWorkArea(moved->Rect(), shower.Monitors()));
    // The record can also hold windows of other programs that happen to be open, and they must be
    // out of the work areas as well.
    for (const MovedWindow& record : shower.Moved())
    {
        RECT now = {};
        GetWindowRect(record.window, &now);
        EXPECT_FALSE(OverlapsWorkArea(now, shower.Monitors()));
    }
    EXPECT_TRUE(IsIconic(minimized.Handle()));
    // A minimized window must be neither restored nor moved: it keeps both its state and its
    // rectangle.
    EXPECT_TRUE(Same(minimized.Rect(), minimizedBefore));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(Same(stay[i]->Rect(), before[i])) << i;
    RECT tooltipNow = {};
    GetWindowRect(tooltip, &tooltipNow);
    EXPECT_TRUE(Same(tooltipNow, tooltipBefore));
    // With the windows gone the shower's own dialog takes the foreground.
    // ActivatingAMovedWindowRestoresThemAll relies on this to tell "still shown" from "the user
    // chose a window".
    EXPECT_EQ(GetForegroundWindow(), shower.FocusDialog());

    shower.Toggle();
    Settle();
    EXPECT_FALSE(shower.IsShown());
    EXPECT_EQ(shower.FocusDialog(), nullptr);
    EXPECT_TRUE(Same(alpha.Rect(), alphaBefore));
    EXPECT_TRUE(Same(beta.Rect(), betaBefore));
    EXPECT_TRUE(Same(tooltipLike.Rect(), otherBefore));
    DestroyWindow(tooltip);
}

TEST_F(Desktop, MaximizedWindowComesBackMaximizedWithItsRestoredPlace)
{
    TestWindow window(L"Maximized", {200, 150, 600, 450});
    // Taken before maximizing, since afterwards GetWindowRect gives the maximized rectangle.
    const RECT normal = window.Rect();
    ShowWindow(window.Handle(), SW_SHOWMAXIMIZED);
    Settle();
    ASSERT_TRUE(IsZoomed(window.Handle()));
    DesktopShower shower;
    shower.Show();
    Settle();
    // The window has to leave the maximized state to be moved away, so Restore must bring back two
    // things: the state and the place it returns to later.
    EXPECT_FALSE(IsZoomed(window.Handle()));
    EXPECT_FALSE(OverlapsWorkArea(window.Rect(), shower.Monitors()));
    shower.Restore();
    Settle();
    EXPECT_TRUE(IsZoomed(window.Handle()));
    // Just un-maximizing shows which restored place the window has kept. Had it been maximized
    // again from its place out of sight, it would now go back there.
    ShowWindow(window.Handle(), SW_RESTORE);
    Settle();
    EXPECT_TRUE(Same(window.Rect(), normal));
}

TEST_F(Desktop, OtherProgramsWindowsGoFullyAwayAndComeBackAsTheyWere)
{
    const RECT maximizedPlace{200, 150, 700, 500};
    auto maximizedProgram = StartProgram(L"Maximized program", maximizedPlace);
    // Begins 5 pixels from the left edge, so a move that is slightly short would leave a visible
    // strip.
    auto edgeProgram = StartProgram(L"Program at the edge", RECT{5, 600, 405, 900});
    FixtureProcess& maximized = *maximizedProgram;
    FixtureProcess& edge = *edgeProgram;
    ASSERT_NE(maximized.Handle(), nullptr);
    ASSERT_NE(edge.Handle(), nullptr);
    ShowWindow(maximized.Handle(), SW_MAXIMIZE);
    // The window belongs to another process, which changes its state in its own time. The test
    // therefore waits for the state before noting positions.
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(maximized.Handle()) != FALSE; }));
    Settle();
    const RECT maximizedBefore = RectOf(maximized.Handle()), edgeBefore = RectOf(edge.Handle());

    DesktopShower shower;
    shower.Show();
    Settle();
    EXPECT_FALSE(IsZoomed(maximized.Handle()));
    // Uses the whole monitor, not the work area: a strip beside or under the taskbar would count
    // as a failure too.
    for (HWND window : {maximized.Handle(), edge.Handle()})
        EXPECT_FALSE(OnAnyMonitor(RectOf(window))) << "no strip of it stays on the screen";

    shower.Restore();
    Settle();
    EXPECT_TRUE(IsZoomed(maximized.Handle()));
    EXPECT_TRUE(Same(RectOf(maximized.Handle()), maximizedBefore));
    EXPECT_TRUE(Same(RectOf(edge.Handle()), edgeBefore));
    ShowWindow(maximized.Handle(), SW_RESTORE);
    ASSERT_TRUE(PumpUntil([&] { return !IsZoomed(maximized.Handle()); }));
    EXPECT_TRUE(Same(RectOf(maximized.Handle()), maximizedPlace)) << "its restored place is kept";
}

TEST_F(Desktop, ShowAndBackKeepsTheStackingAndTheActiveWindow)
{
    // Three programs as the user had them: one active above a maximized one, a third
    // minimized beside them.
    auto maximizedProgram = StartProgram(L"Maximized below");
    auto minimizedProgram = StartProgram(L"Minimized beside");
    auto activeProgram = StartProgram(L"Active above", RECT{300, 200, 800, 600});
    FixtureProcess& maximized = *maximizedProgram;
    FixtureProcess& minimized = *minimizedProgram;
    FixtureProcess& active = *activeProgram;
    ASSERT_NE(maximized.Handle(), nullptr);
    ASSERT_NE(minimized.Handle(), nullptr);
    ASSERT_NE(active.Handle(), nullptr);
    ShowWindow(maximized.Handle(), SW_MAXIMIZE);
    ShowWindow(minimized.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(maximized.Handle()) && IsIconic(minimized.Handle()); }));
    SetForegroundWindow(active.Handle());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == active.Handle(); }));
    // Puts the active window on top explicitly, so that the order checked next does not rest on
    // activation alone.
    SetWindowPos(active.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Settle();
    // Listed from top to bottom, the order ZOrder gives back, so comparing the two vectors checks
    // the stacking.
    const std::vector<HWND> both = {active.Handle(), maximized.Handle()};
    ASSERT_EQ(ZOrder(both), both);
    const RECT activeBefore = RectOf(active.Handle()), maximizedBefore = RectOf(maximized.Handle());

    DesktopShower shower;
    shower.Toggle();
    Settle();
    ASSERT_TRUE(shower.IsShown());
    // Show has given the foreground to the focus dialog, so this second toggle has to hand it back
    // as well as move the windows.
    shower.Toggle();
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == active.Handle(); }, 3000))
        << "the window that was active is active again";
    Settle();
    EXPECT_EQ(ZOrder(both), both) << "the maximized window stays below";
    EXPECT_TRUE(IsZoomed(maximized.Handle()));
    EXPECT_TRUE(IsIconic(minimized.Handle()));
    EXPECT_TRUE(Same(RectOf(active.Handle()), activeBefore));
    EXPECT_TRUE(Same(RectOf(maximized.Handle()), maximizedBefore));
}

TEST_F(Desktop, ActivatingAMovedWindowRestoresThemAll)
{
    TestWindow alpha(L"Alpha", {100, 100, 400, 300});
    TestWindow beta(L"Beta", {300, 200, 700, 600});
    const RECT alphaBefore = alpha.Rect(), betaBefore = beta.Rect();
    DesktopShower shower;
    shower.Show();
    Settle();
    // The first check finds the focus dialog in front and must change nothing. Otherwise the
    // desktop would come back as soon as it was shown.
    shower.CheckForeground();
    EXPECT_TRUE(shower.IsShown()) << "the focus dialog in front keeps the desktop shown";
    SetForegroundWindow(beta.Handle());
    Settle();
    // Now a moved window is in front, and this check restores alpha too, though only beta was
    // activated.
    shower.CheckForeground();
    Settle();
    EXPECT_FALSE(shower.IsShown());
    EXPECT_TRUE(Same(alpha.Rect(), alphaBefore));
    EXPECT_TRUE(Same(beta.Rect(), betaBefore));
    // Restoring must not pass the foreground on to another window: the one just chosen keeps it.
    EXPECT_EQ(GetForegroundWindow(), beta.Handle());
}

TEST_F(Desktop, AppToFrontArrangesOrKeepsTheProgramsWindows)
{
    TestWindow a(L"One", {100, 100, 500, 400});
    TestWindow b(L"Two", {150, 150, 550, 450});
    TestWindow c(L"Three", {200, 200, 600, 500});
    TestWindow minimized(L"Small", {250, 250, 650, 550});
    ShowWindow(minimized.Handle(), SW_MINIMIZE);
    TestWindow maximized(L"Big", {300, 300, 700, 600});
    ShowWindow(maximized.Handle(), SW_SHOWMAXIMIZED);
    // Makes the third window the top one, whose place in front must survive the first call.
    SetForegroundWindow(c.Handle());
    Settle();
    const RECT before[] = {a.Rect(), b.Rect(), c.Rect()};
    const RECT maximizedBefore = maximized.Rect();

    // With false the windows come forward as they are: places, minimized and maximized states stay
    // unchanged.
    AppToFront(false);
    Settle();
    EXPECT_TRUE(Same(a.Rect(), before[0]));
    EXPECT_TRUE(Same(b.Rect(), before[1]));
    EXPECT_TRUE(Same(c.Rect(), before[2]));
    EXPECT_EQ(GetForegroundWindow(), c.Handle()) << "the top-most window stays top-most";
    EXPECT_TRUE(IsIconic(minimized.Handle()));
    EXPECT_TRUE(IsZoomed(maximized.Handle()));
    EXPECT_TRUE(Same(maximized.Rect(), maximizedBefore));

    // With true the three normal windows are laid out side by side in the work area, while the
    // minimized and the maximized one are left out.
    AppToFront(true);
    Settle();
    const RECT work = GetMonitorRects().front().work;
    const RECT after[] = {a.Rect(), b.Rect(), c.Rect()};
    for (int i = 0; i < 3; ++i)
    {
        RECT inside = {};
        // The common part equals the window itself only if no edge sticks out of the work area.
        IntersectRect(&inside, &after[i], &work);
        EXPECT_TRUE(Same(inside, after[i])) << i;
        // Starting at i + 1 compares each pair once: 0,1 then 0,2 then 1,2.
        for (int j = i + 1; j < 3; ++j)
            EXPECT_FALSE(Overlap(after[i], after[j])) << i << "," << j;
    }
    EXPECT_TRUE(IsIconic(minimized.Handle()));
    EXPECT_TRUE(Same(maximized.Rect(), maximizedBefore));
}

TEST_F(Desktop, AppToFrontDoesNotWaitOnAProgramThatStoppedAnswering)
{
    auto program = StartProgram(L"Stops answering");
    ASSERT_NE(program->Handle(), nullptr);
    SetForegroundWindow(program->Handle());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == program->Handle(); }));
    PostMessageW(program->Handle(), WM_APP, 30000, 0); // it stops answering for 30 s
    DWORD_PTR answer = 0;
    ASSERT_TRUE(PumpUntil([&] {
        // WM_NULL has no effect on the window and serves as a probe. The call returns 0 when no
        // answer comes within 100 ms, which shows that the program has begun its pause. Going on
        // earlier could let AppToFront finish before the program hangs.
        return !SendMessageTimeoutW(program->Handle(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &answer);
    }));
    std::atomic<bool> done{false};
    // Runs on a thread of its own so that the test can give up waiting if the call gets stuck.
    std::thread arranging([&] {
        AppToFront(true);
        done = true;
    });
    // An EXPECT, not an ASSERT: a failure must still reach the join below, because destroying a
    // thread that was not joined ends the whole process.
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 5000)) << "it waits on the program";
    program->Close(); // ended by force: a call that still waits returns
    arranging.join();
}
