// The miniature view end to end: own coloured windows (and copies of the window fixture
// under two program names), the runner on a thread, keys through SendInput, and what the
// user sees afterwards: which window came to the top and whether the view ended.
#include "Capture.h"
#include "CaptureHiding.h"
#include "FixtureProcess.h"
#include "KZWWindow.h"
#include "MiniatureItem.h"
#include "MiniatureWindow.h"
#include "PixelAccess.h"
#include "ProcessSettings.h"
#include "SettingsStore.h"
#include "ViewClock.h"
#include "ViewRun.h"
#include "WindowUtils.h"

#include "fixtures/FixturePattern.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
testing::Environment* const g_settings = testing::AddGlobalTestEnvironment(new ProcessSettings);

// Three windows apart from each other; the last one created is on top.
struct ThreeWindows
{
    ColourWindow red{L"Red window", RECT{40, 40, 360, 280}, RGB(220, 30, 30)};
    ColourWindow green{L"Green window", RECT{460, 60, 780, 300}, RGB(30, 200, 30)};
    ColourWindow blue{L"Blue window", RECT{860, 500, 1180, 740}, RGB(30, 30, 220)};
    std::vector<HWND> All() const { return {red.handle, green.handle, blue.handle}; }
};

// The test's clock, moved on by hand.
struct ManualClock
{
    static std::atomic<DWORD>& Now()
    {
        static std::atomic<DWORD> now{100000};
        return now;
    }
    ManualClock() { SetViewClockForTesting([] { return Now().load(); }); }
    ~ManualClock() { SetViewClockForTesting(nullptr); }
    void Advance(DWORD ms) { Now() += ms; }
};

POINT CentreOf(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void PostMouseMove(HWND view, POINT screen)
{
    ScreenToClient(view, &screen);
    PostMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(screen.x, screen.y));
}

RECT RectOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// Whether the screen shows the pattern window's four quadrants at the window's place: the
// window itself, or its miniature resting there.
bool PatternShows(HWND pattern)
{
    const RECT rect = RectOf(pattern);
    DibBitmap screen;
    ScreenPicture(screen, rect);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
        {
            const POINT p = FixtureQuadrantCentre(pattern, column, row);
            if (Rgb32(screen, p.x, p.y) != FixturePatternPixel(column, row))
                return false;
        }
    return true;
}

// A program showing the four coloured quadrants, started and painted.
std::unique_ptr<FixtureProcess> PatternProgram(const wchar_t* exeName, const wchar_t* title, RECT rect)
{
    FixtureProcess::Window spec;
    spec.exeName = exeName;
    spec.title = title;
    spec.rect = rect;
    spec.pattern = true;
    auto program = std::make_unique<FixtureProcess>(spec);
    if (program->Handle())
        PumpUntil([&] { return PatternShows(program->Handle()); }, 10000);
    return program;
}

// Counts the captures while taking them as the view does with PrintWindow at hand.
struct CountedCaptures
{
    std::atomic<int> count{0};
    CountedCaptures()
    {
        SetCaptureForTesting([this](HWND window) {
            auto* bitmap = new DibBitmap;
            bitmap->CaptureByPrintWindow(window);
            ++count;
            return bitmap;
        });
    }
    ~CountedCaptures() { SetCaptureForTesting(nullptr); }
};
} // namespace

TEST(MiniatureViewTest, OtherProgramsMiniaturesShowTheirOwnPixels)
{
    // Two programs apart from each other: their miniatures rest at their windows' places,
    // at their size, so the view shows there what the windows showed.
    FixtureProcess::Window spec;
    spec.title = L"Pattern program";
    spec.rect = RECT{60, 60, 460, 360};
    spec.pattern = true;
    FixtureProcess notepad(L"notepad.exe");
    ASSERT_NE(notepad.Handle(), nullptr);
    SetWindowPos(notepad.Handle(), HWND_TOP, 600, 120, 500, 400, SWP_SHOWWINDOW);
    FixtureProcess program(spec);
    ASSERT_NE(program.Handle(), nullptr);
    HWND pattern = program.Handle();
    SetCursorPos(1270, 10);
    ASSERT_TRUE(PumpUntil([&] {
        DibBitmap screen;
        const RECT rect = RectOf(pattern);
        const POINT p = FixtureQuadrantCentre(pattern, 1, 1);
        ScreenPicture(screen, RECT{rect.left + p.x, rect.top + p.y, rect.left + p.x + 1, rect.top + p.y + 1});
        return Rgb32(screen, 0, 0) == FixturePatternPixel(1, 1);
    }, 10000));
    PumpUntil([] { return false; }, 500); // Notepad paints too
    const RECT patternRect = RectOf(pattern), notepadRect = RectOf(notepad.Handle());
    DibBitmap patternBefore, notepadBefore;
    ScreenPicture(patternBefore, patternRect);
    ScreenPicture(notepadBefore, notepadRect);

    ViewRun run;
    HWND view = run.WaitShown();
    ASSERT_NE(view, nullptr);
    PumpUntil([] { return false; }, 800); // the opening animation ends
    DibBitmap patternShown, notepadShown;
    ScreenPicture(patternShown, patternRect);
    ScreenPicture(notepadShown, notepadRect);
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(run.WaitEnded());

    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
        {
            const POINT p = FixtureQuadrantCentre(pattern, column, row);
            EXPECT_EQ(Rgb32(patternShown, p.x, p.y), FixturePatternPixel(column, row)) << column << "," << row;
        }
    // Frame, caption and menu included (the digit label in a corner aside).
    EXPECT_GT(NearShare(patternShown, patternBefore), 0.9);
    EXPECT_GT(NearShare(notepadShown, notepadBefore), 0.9);
}

TEST(MiniatureViewTest, KeysWhileTheViewClosesChangeNothing)
{
    // Three programs side by side, as the user has them. Esc closes the view without a
    // choice, so it keeps the keyboard while its miniatures fly back.
    std::vector<std::unique_ptr<FixtureProcess>> programs;
    std::vector<HWND> windows;
    const wchar_t* titles[] = {L"Left one", L"Middle one", L"Right one"};
    for (int i = 0; i < 3; ++i)
    {
        FixtureProcess::Window spec;
        spec.title = titles[i];
        spec.rect = RECT{40 + 420 * i, 200, 400 + 420 * i, 500};
        programs.push_back(std::make_unique<FixtureProcess>(spec));
        ASSERT_NE(programs.back()->Handle(), nullptr);
        windows.push_back(programs.back()->Handle());
    }
    ASSERT_TRUE(PumpUntil([&] { return ZOrder(windows).front() == windows[2]; }));
    const struct
    {
        const char* name;
        std::vector<WORD> keys;
    } cases[] = {{"Right", {VK_RIGHT}}, {"Right, Enter", {VK_RIGHT, VK_RETURN}}, {"digit 0", {'0'}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<HWND> before = ZOrder(windows);
        ManualClock clock; // the closing animation waits for the clock
        ViewRun run;
        HWND view = run.WaitShown();
        ASSERT_NE(view, nullptr);
        PressKeys({VK_ESCAPE});
        PumpUntil([] { return false; }, 300);
        ASSERT_EQ(GetForegroundWindow(), view);
        for (WORD key : c.keys)
            PressKeys({key});
        PumpUntil([] { return false; }, 300);
        clock.Advance(1000);
        ASSERT_TRUE(run.WaitEnded());
        PumpUntil([] { return false; }, 300);
        EXPECT_EQ(ZOrder(windows), before) << "no window was brought to the front";
    }
}

TEST(MiniatureViewTest, CoversTheWorkAreaAndEscActivatesNothing)
{
    ThreeWindows windows;
    const std::vector<HWND> before = ZOrder(windows.All());
    ViewRun run;
    HWND view = run.WaitShown();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(run.progress.load(), 10000);
    RECT work, rect;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(view, &rect);
    EXPECT_TRUE(EqualRect(&work, &rect));
    EXPECT_TRUE(run.running.load());

    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(run.WaitEnded());
    EXPECT_FALSE(IsWindow(view));
    EXPECT_EQ(run.progress.load(), 10000);
    EXPECT_EQ(ZOrder(windows.All()), before);
    // The focus loss of the closing view starts no second close.
    EXPECT_FALSE(KZWWindow::IsAnimating());
}

TEST(MiniatureViewTest, WithoutPrintWindowTheWindowsComeBackInTheirStacking)
{
    SetPrintWindowUnavailableForTesting(true);
    ThreeWindows windows;
    const std::vector<HWND> before = ZOrder(windows.All());
    ViewRun run;
    ASSERT_NE(run.WaitShown(), nullptr);
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(run.WaitEnded());
    SetPrintWindowUnavailableForTesting(false);
    for (HWND window : windows.All())
        EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(ZOrder(windows.All()), before);
}

// Windows taken from the screen: one that lies over another is hidden while the one below
// is taken. However the collecting ends, they come back at their old places: when a capture
// fails part way, under the window that lay above and over the window that lay below, even
// where the view shows neither; when the view opens and Esc closes it, in their order.
TEST(MiniatureViewTest, WindowsHiddenForTheCapturesComeBackWhereTheyLay)
{
    struct Failure : std::exception
    {
    };
    for (const bool captureFails : {true, false})
    {
        SCOPED_TRACE(captureFails ? "a capture fails" : "Esc");
        SetPrintWindowUnavailableForTesting(true);
        ColourWindow bottom{L"Bottom window", RECT{100, 100, 500, 400}, RGB(30, 30, 220)};
        // A window of a class the view never shows, between the two.
        HWND between = CreateWindowExW(0, L"Button", L"Not a miniature", WS_POPUP | WS_VISIBLE, 200, 150, 400, 300,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ColourWindow top{L"Top window", RECT{300, 200, 700, 500}, RGB(220, 30, 30)};
        ColourWindow topmost{L"Topmost window", RECT{650, 450, 900, 650}, RGB(30, 200, 30)};
        SetWindowPos(topmost.handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Hiding the active window makes another one active and raises it; the view's own
        // end activates a window as well: with Esc only the miniatures' order is compared.
        const std::vector<HWND> windows = captureFails
                                              ? std::vector<HWND>{topmost.handle, top.handle, between, bottom.handle}
                                              : std::vector<HWND>{topmost.handle, top.handle, bottom.handle};
        ASSERT_EQ(ZOrder(windows), windows);
        if (captureFails)
            SetCaptureForTesting([&](HWND window) {
                if (window == bottom.handle)
                    throw Failure();
                auto* bitmap = new DibBitmap;
                bitmap->CaptureByPaint(window);
                return bitmap;
            });
        {
            ViewRun run;
            if (!captureFails)
            {
                ASSERT_NE(run.WaitShown(), nullptr);
                PressKeys({VK_ESCAPE});
            }
            ASSERT_TRUE(run.WaitEnded());
        }
        SetCaptureForTesting(nullptr);
        SetPrintWindowUnavailableForTesting(false);
        PumpUntil([&] {
            return IsWindowVisible(top.handle) && IsWindowVisible(topmost.handle) && ZOrder(windows) == windows;
        });
        EXPECT_TRUE(IsWindowVisible(topmost.handle));
        EXPECT_TRUE(IsWindowVisible(top.handle));
        EXPECT_EQ(ZOrder(windows), windows);
        DestroyWindow(between);
    }
}

// The program's last moment while a view is still collecting: the windows it hid come back.
TEST(MiniatureViewTest, WindowsHiddenByACollectingViewComeBackAtTheProgramsEnd)
{
    SetPrintWindowUnavailableForTesting(true);
    ColourWindow bottom{L"Bottom window", RECT{100, 100, 500, 400}, RGB(30, 30, 220)};
    ColourWindow top{L"Top window", RECT{300, 200, 700, 500}, RGB(220, 30, 30)};
    std::atomic<bool> release{false};
    SetCaptureForTesting([&](HWND window) {
        // The view's thread is held up while it takes the window below.
        while (window == bottom.handle && !release)
            Sleep(10);
        auto* bitmap = new DibBitmap;
        bitmap->CaptureByPaint(window);
        return bitmap;
    });
    {
        ViewRun run;
        ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(top.handle); }));
        ShowWindowsHiddenForCapture();
        EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(top.handle) != FALSE; }));
        release = true;
        ASSERT_NE(run.WaitShown(), nullptr);
        PressKeys({VK_ESCAPE});
        ASSERT_TRUE(run.WaitEnded());
    }
    SetCaptureForTesting(nullptr);
    SetPrintWindowUnavailableForTesting(false);
    EXPECT_TRUE(IsWindowVisible(top.handle));
}

TEST(MiniatureViewTest, DigitOneBringsTheSecondItemsWindowToTheTop)
{
    ThreeWindows windows;
    const std::vector<HWND> before = ZOrder(windows.All());
    ViewRun run;
    ASSERT_NE(run.WaitShown(), nullptr);
    PressKeys({'1'});
    ASSERT_TRUE(run.WaitEnded());
    // The raise is queued to the window's thread: it lands once that thread runs.
    EXPECT_TRUE(PumpUntil([&] { return ZOrder(windows.All()).front() == before[1]; }));
}

TEST(MiniatureViewTest, SearchPicksTheOnlyMatchingTitleWithEnter)
{
    ThreeWindows windows;
    ViewRun run;
    ASSERT_NE(run.WaitShown(), nullptr);
    PressKeys({'G'}); // opens the search with "G": only "Green window" matches
    ASSERT_TRUE(PumpUntil([] { return FindWindowW(nullptr, L"Search for window") != nullptr; }));
    PumpUntil([] { return false; }, 300);
    PressKeys({VK_RETURN});
    ASSERT_TRUE(run.WaitEnded());
    EXPECT_TRUE(PumpUntil([&] { return ZOrder(windows.All()).front() == windows.green.handle; }));
    EXPECT_EQ(FindWindowW(nullptr, L"Search for window"), nullptr);
}

TEST(MiniatureViewTest, PickingAProgramThatStoppedAnsweringClosesTheViewAtOnce)
{
    // The program stops answering once the view is up, for far longer than the test waits
    // and before the system would call it hung: picking it must not wait on it.
    FixtureProcess::Window spec;
    spec.title = L"Hanging program";
    spec.rect = RECT{200, 200, 600, 500};
    FixtureProcess program(spec);
    ASSERT_NE(program.Handle(), nullptr);
    ViewRun run;
    ASSERT_NE(run.WaitShown(), nullptr);
    PostMessageW(program.Handle(), WM_APP, 30000, 0);
    DWORD_PTR answer = 0;
    ASSERT_TRUE(PumpUntil([&] {
        return !SendMessageTimeoutW(program.Handle(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &answer);
    }));
    PressKeys({'H'}); // "Hanging program" is the only title with an H
    ASSERT_TRUE(PumpUntil([] { return FindWindowW(nullptr, L"Search for window") != nullptr; }));
    PumpUntil([] { return false; }, 300);
    PressKeys({VK_RETURN});
    EXPECT_TRUE(PumpUntil([&] { return !run.running.load() && run.returned.load(); }, 8000))
        << "the view waits on the program that stopped answering";
    program.Close(); // it still does not answer: ended by force
}

TEST(MiniatureViewTest, ViewAfterViewUsesTheSameWindowClassAndReleasesIt)
{
    ThreeWindows windows;
    std::vector<std::wstring> names;
    for (int view = 0; view < 3; ++view)
    {
        std::wstring name;
        {
            ViewRun run(L"", [&name](MiniatureWindow& shown) { name = shown.ClassName(); });
            ASSERT_NE(run.WaitShown(), nullptr);
            PressKeys({VK_ESCAPE});
            ASSERT_TRUE(run.WaitEnded());
        }
        WNDCLASSEXW info{};
        info.cbSize = sizeof(info);
        EXPECT_FALSE(GetClassInfoExW(GetModuleHandleW(nullptr), name.c_str(), &info)) << "left registered";
        names.push_back(name);
    }
    EXPECT_EQ(names[1], names[0]);
    EXPECT_EQ(names[2], names[0]);
}

TEST(MiniatureViewTest, ASystemCloseBehavesLikeEsc)
{
    for (const bool altF4 : {true, false})
    {
        SCOPED_TRACE(altF4 ? "Alt+F4" : "posted WM_CLOSE, search popup open");
        ThreeWindows windows;
        const std::vector<HWND> before = ZOrder(windows.All());
        ViewRun run;
        HWND view = run.WaitShown();
        ASSERT_NE(view, nullptr);
        if (altF4)
        {
            PressKeys({VK_MENU, VK_F4});
        }
        else
        {
            // A popup opened during the view is deleted once, by the final close.
            PressKeys({'Q'});
            ASSERT_TRUE(PumpUntil([] { return FindWindowW(nullptr, L"Search for window") != nullptr; }));
            PostMessageW(view, WM_CLOSE, 0, 0);
        }
        ASSERT_TRUE(run.WaitEnded());
        EXPECT_FALSE(IsWindow(view));
        EXPECT_EQ(ZOrder(windows.All()), before);
        EXPECT_FALSE(KZWWindow::IsAnimating());
    }
}

TEST(MiniatureViewTest, ASecondMonitorGetsASlaveThatPicksInScreenCoordinates)
{
    SetMonitorEnumeratorForTesting([](std::vector<MonitorRect>& monitors) {
        for (const RECT& r : {RECT{0, 0, 1280, 1024}, RECT{1280, 0, 2560, 1024}})
            monitors.push_back(MonitorRect{r, r, (r.left + r.right) / 2, (r.top + r.bottom) / 2});
        return true;
    });
    ThreeWindows windows;
    ColourWindow right{L"Right monitor window", RECT{1700, 300, 2000, 500}, RGB(200, 200, 0)};
    ViewRun run;
    ASSERT_NE(run.WaitShown(), nullptr);
    HWND slave = FindWindowW(nullptr, L"MiniatureSlave");
    ASSERT_NE(slave, nullptr);
    RECT slaveRect;
    GetWindowRect(slave, &slaveRect);
    EXPECT_EQ(slaveRect.left, 1280);
    EXPECT_EQ(slaveRect.right, 2560);

    // The click lands on the miniature, which rests at its window's place on that monitor.
    PumpUntil([] { return false; }, 500);
    POINT point = CentreOf(right.handle);
    ScreenToClient(slave, &point);
    PostMessageW(slave, WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
    ASSERT_TRUE(run.WaitEnded());
    EXPECT_EQ(FindWindowW(nullptr, L"MiniatureSlave"), nullptr);
    EXPECT_TRUE(PumpUntil([&] {
        return ZOrder({windows.red.handle, windows.green.handle, windows.blue.handle, right.handle}).front() ==
               right.handle;
    }));
    SetMonitorEnumeratorForTesting(nullptr);
}

TEST(MiniatureViewTest, MouseMovesInTheFirstHalfSecondZoomNothing)
{
    // With the clock held, the move comes 100 ms after the view appeared, or 600 ms.
    for (const DWORD wait : {100u, 600u})
    {
        SCOPED_TRACE(wait);
        ManualClock clock;
        ThreeWindows windows;
        const std::vector<HWND> before = ZOrder(windows.All());
        const POINT target = CentreOf(windows.red.handle); // the bottom one
        SetCursorPos(target.x, target.y);
        ViewRun run;
        HWND view = run.WaitShown();
        ASSERT_NE(view, nullptr);
        clock.Advance(wait);
        PumpUntil([] { return false; }, 200);
        PostMouseMove(view, target);
        PumpUntil([] { return false; }, 200);
        PressKeys({VK_RETURN}); // picks the hovered miniature, if any
        PumpUntil([] { return false; }, 200);
        clock.Advance(1000);
        ASSERT_TRUE(run.WaitEnded());
        if (wait < 500)
            EXPECT_EQ(ZOrder(windows.All()), before);
        else
            EXPECT_TRUE(PumpUntil([&] { return ZOrder(windows.All()).front() == windows.red.handle; }));
    }
}

TEST(MiniatureViewTest, CloseRequestWithLiveUpdateEndsTheView)
{
    SettingsStore::Instance().Set("liveupdate", L"true");
    ThreeWindows windows;
    ViewRun run;
    ASSERT_NE(run.WaitShown(), nullptr);
    PumpUntil([] { return false; }, 1500); // live updates run meanwhile
    run.closeRequest = true;
    EXPECT_TRUE(run.WaitEnded());
    SettingsStore::Instance().Set("liveupdate", L"false");
}

TEST(MiniatureViewTest, LiveUpdatesUnderTheViewKeepTheGoodPicture)
{
    // Under the view the screen no longer shows the window: a picture taken from it there
    // is worse than the one taken before, however often it is taken again.
    auto program = PatternProgram(L"window-fixture.exe", L"Live pattern", RECT{100, 100, 500, 400});
    ASSERT_NE(program->Handle(), nullptr);
    ASSERT_TRUE(PatternShows(program->Handle()));
    SettingsStore::Instance().Set("liveupdate", L"true");
    {
        CountedCaptures captures;
        ViewRun run;
        ASSERT_NE(run.WaitShown(), nullptr);
        // Well past the eight refusals after which a worse picture used to be taken.
        EXPECT_TRUE(PumpUntil([&] { return captures.count.load() >= 14; }, 20000));
        EXPECT_TRUE(PatternShows(program->Handle())) << "the miniature turned black";
        PressKeys({VK_ESCAPE});
        EXPECT_TRUE(run.WaitEnded());
    }
    SettingsStore::Instance().Set("liveupdate", L"false");
}

TEST(MiniatureViewTest, PagingInTheRelatedViewShowsTheOtherProgramsPictures)
{
    // The related view shows the first program; the second one's miniature appears only
    // after paging, when the view has covered its window for a while.
    auto first = PatternProgram(L"window-fixture.exe", L"First program", RECT{60, 60, 460, 360});
    auto second = PatternProgram(L"other-program.exe", L"Second program", RECT{700, 400, 1100, 700});
    ASSERT_NE(first->Handle(), nullptr);
    ASSERT_NE(second->Handle(), nullptr);
    ASSERT_TRUE(PatternShows(second->Handle()));
    for (const WORD key : {VK_NEXT, VK_HOME})
    {
        SCOPED_TRACE(key == VK_NEXT ? "Page Down" : "Home");
        ViewRun run(L"window-fixture.exe");
        ASSERT_NE(run.WaitShown(), nullptr);
        // The user looks at the first program's windows before paging on: by then the
        // screen under the view no longer holds the other window's pixels.
        PumpUntil([] { return false; }, 3000);
        PressKeys({key});
        EXPECT_TRUE(PumpUntil([&] { return PatternShows(second->Handle()); }, 5000))
            << "the second program's miniature is not its picture";
        PressKeys({VK_ESCAPE});
        ASSERT_TRUE(run.WaitEnded());
    }
}

TEST(MiniatureViewTest, TheProgressPopupLeavesNoBlockOnTheWindowUnderIt)
{
    auto program = PatternProgram(L"window-fixture.exe", L"Under the popup", RECT{200, 200, 700, 600});
    ASSERT_NE(program->Handle(), nullptr);
    ASSERT_TRUE(PatternShows(program->Handle()));
    const RECT popupRect{380, 330, 500, 430};
    DibBitmap before;
    ScreenPicture(before, popupRect);
    // This process's own topmost popup over the window while the view takes its pictures.
    ColourWindow popup(L"Progress", popupRect, RGB(90, 90, 90));
    SetWindowPos(popup.handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpUntil([] { return false; }, 200); // the popup paints
    ViewRun run(L"", nullptr, popup.handle);
    ASSERT_NE(run.WaitShown(), nullptr);
    EXPECT_TRUE(PumpUntil([&] {
        DibBitmap shown;
        ScreenPicture(shown, popupRect);
        return NearShare(shown, before) > 0.9;
    }, 5000)) << "the miniature shows a block where the popup was";
    // Moved out of sight, not hidden: it keeps the keys the user presses meanwhile.
    RECT popupNow{}, common{}, work{};
    GetWindowRect(popup.handle, &popupNow);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_FALSE(IntersectRect(&common, &popupNow, &work));
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(run.WaitEnded());
}

TEST(MiniatureViewTest, WithoutCandidateWindowsNothingIsShown)
{
    ViewRun run;
    ASSERT_TRUE(run.WaitEnded());
    EXPECT_EQ(run.progress.load(), 10000);
    EXPECT_EQ(FindWindowW(nullptr, L"Miniature"), nullptr);
}

TEST(MiniatureViewTest, RelatedActivationShowsGroupZeroThenPageDownTheNext)
{
    std::vector<std::unique_ptr<FixtureProcess>> programs;
    std::vector<HWND> fixture, other;
    for (int i = 0; i < 6; ++i)
    {
        FixtureProcess::Window spec;
        spec.exeName = i < 3 ? L"window-fixture.exe" : L"other-program.exe";
        spec.title = (i < 3 ? L"Fixture " : L"Other ") + std::to_wstring(i);
        spec.rect = RECT{20 + 200 * i, 100 + 60 * i, 200 + 200 * i, 250 + 60 * i};
        spec.style = L"popup";
        programs.push_back(std::make_unique<FixtureProcess>(spec));
        ASSERT_NE(programs.back()->Handle(), nullptr);
        (i < 3 ? fixture : other).push_back(programs.back()->Handle());
    }
    struct Case
    {
        bool pageDown;
        WORD digit;
    };
    for (const Case& c : {Case{false, '2'}, Case{true, '1'}})
    {
        SCOPED_TRACE(c.pageDown ? "page down, 1" : "2");
        const std::vector<HWND>& group = c.pageDown ? other : fixture;
        const std::vector<HWND> before = ZOrder(group);
        ViewRun run(L"window-fixture.exe");
        ASSERT_NE(run.WaitShown(), nullptr);
        if (c.pageDown)
            PressKeys({VK_NEXT});
        PressKeys({c.digit});
        ASSERT_TRUE(run.WaitEnded());
        // Labels run 0-2 over the shown group only, in Z order.
        EXPECT_TRUE(PumpUntil([&] { return ZOrder(group).front() == before[c.digit - '0']; }));
    }
}

TEST(MiniatureViewTest, AWindowUnderAnotherProgramsWindowShowsItsOwnPixels)
{
    // Another program's window lies over the pattern's lower-right quadrant, as windows
    // overlap on a desktop in use. Where the system cannot print another program's window,
    // its picture comes from the screen: the window above has to be out of the way.
    auto pattern = PatternProgram(L"window-fixture.exe", L"Covered pattern", RECT{100, 100, 500, 400});
    ASSERT_NE(pattern->Handle(), nullptr);
    FixtureProcess::Window coverSpec;
    coverSpec.exeName = L"other-program.exe";
    coverSpec.title = L"Window above";
    coverSpec.rect = RECT{330, 280, 800, 650};
    coverSpec.front = true;
    FixtureProcess cover(coverSpec);
    ASSERT_NE(cover.Handle(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return ZOrder({pattern->Handle(), cover.Handle()}).front() == cover.Handle(); }));
    const std::vector<HWND> before = ZOrder({pattern->Handle(), cover.Handle()});
    PumpUntil([] { return false; }, 300); // the window above paints

    std::atomic<bool> inspected{false};
    COLORREF quadrants[2][2] = {};
    ViewRun run(L"", [&](MiniatureWindow& view) {
        for (MiniatureItem* item : view.items)
            if (item->window == pattern->Handle() && item->HasImage())
                for (int row = 0; row < 2; ++row)
                    for (int column = 0; column < 2; ++column)
                    {
                        const POINT p = FixtureQuadrantCentre(pattern->Handle(), column, row);
                        quadrants[row][column] = Rgb32(*item->image, p.x, p.y);
                    }
        inspected = true;
    });
    ASSERT_NE(run.WaitShown(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return inspected.load(); }));
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(run.WaitEnded());
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(quadrants[row][column], FixturePatternPixel(column, row)) << column << "," << row;
    // Both windows are back, in their stacking.
    EXPECT_TRUE(IsWindowVisible(pattern->Handle()));
    EXPECT_TRUE(IsWindowVisible(cover.Handle()));
    EXPECT_EQ(ZOrder({pattern->Handle(), cover.Handle()}), before);
}

TEST(MiniatureViewTest, EscLeavesTheWindowThatWasInFrontInFront)
{
    // Other programs' windows piled as the user left them, the one in front holding the
    // keyboard: a view closed with Esc changes neither.
    std::vector<std::unique_ptr<FixtureProcess>> programs;
    std::vector<HWND> windows;
    for (int i = 0; i < 3; ++i)
    {
        FixtureProcess::Window spec;
        spec.exeName = i % 2 ? L"other-program.exe" : L"window-fixture.exe";
        spec.title = L"Piled " + std::to_wstring(i);
        spec.rect = RECT{40 + 30 * i, 40 + 30 * i, 640 + 30 * i, 540 + 30 * i};
        spec.front = true;
        programs.push_back(std::make_unique<FixtureProcess>(spec));
        ASSERT_NE(programs.back()->Handle(), nullptr);
        windows.push_back(programs.back()->Handle());
    }
    const HWND front = windows.back();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == front && ZOrder(windows).front() == front; }));
    const std::vector<HWND> before = ZOrder(windows);
    for (int run = 0; run < 3; ++run)
    {
        SCOPED_TRACE(run);
        ViewRun view;
        ASSERT_NE(view.WaitShown(), nullptr);
        PressKeys({VK_ESCAPE});
        ASSERT_TRUE(view.WaitEnded());
        EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == front; }))
            << "the foreground went to " << GetForegroundWindow();
        EXPECT_EQ(ZOrder(windows), before);
    }
}
