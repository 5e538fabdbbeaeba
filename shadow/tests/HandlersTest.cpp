// The hook message handlers on test windows, called directly, and the off-taskbar mover.
#include <gtest/gtest.h>

#include <cstring>

#include "Fades.h"
#include "HookBinding.h"
#include "GdiplusFlat.h"
#include "MainWindow.h"
#include "Seams.h"
#include "ShadowEvents.h"
#include "ShadowRecords.h"
#include "State.h"
#include "TestSupport.h"

namespace {

// With no hook at work, a test first changes a real window and then calls the handler that the
// hook message would have reached. The results are read from the shadow record, from the edge
// windows on screen and from the pixels of their bitmaps. The handlers share the record table and
// the settings, which the fixture resets for each test. The mover tests put a window of the
// taskbar's class at a chosen place, and the lookup seam hands it to the code.
HWND g_taskbar = nullptr;
HWND TestTaskbar() { return g_taskbar; }

// Provides one visible window w at (100, 100), 400 x 300 in size, without a shadow: a test adds
// that itself, so it can also watch a window that has none.
class HandlersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // GDI+ has to be started before anything can be drawn with it, so the suite stops here
        // when that fails.
        ASSERT_TRUE(StartGdiplus());
        RegisterPlainClasses({"HandlerTarget", "Shell_TrayWnd"}, true);
    }
    HWND w = nullptr;

    void SetUp() override {
        ResetProgramState();
        UseShippedLooks();
        g_settings.shadowFadeIn = 1;
        g_settings.shadowPulsate = 1;
        StartShadowWindows();
        FindTaskbarWindow = TestTaskbar;
        w = MakeWindow(100, 100, 400, 300, true);
    }
    // Records go first, while the main window that owns their timers still exists. A test may have
    // set w to null after destroying it itself.
    void TearDown() override {
        for (int i = 0; i < kShadowCapacity; ++i)
            ReleaseShadow(i);
        DestroyWindow(w);
        if (g_taskbar)
            DestroyWindow(g_taskbar);
        g_taskbar = nullptr;
        DestroyWindow(g_state.mainWindow);
        FindTaskbarWindow = [] { return FindWindowA("Shell_TrayWnd", nullptr); };
    }
    static HWND MakeWindow(int x, int y, int width, int height, bool visible) {
        return CreateWindowExA(0, "HandlerTarget", "target", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), x, y,
                               width, height, nullptr, nullptr, nullptr, nullptr);
    }
    // The bottom edge speaks for the whole shadow; the other edges are not looked at.
    bool EdgesVisible(int index) { return IsWindowVisible(g_shadows[index].edges[EDGE_BOTTOM].window) != FALSE; }
    RECT EdgeRect(int index, int edge) {
        RECT rect{};
        GetWindowRect(g_shadows[index].edges[edge].window, &rect);
        return rect;
    }
    // The pointer leads into the bitmap's own memory, so writes change the edge's pixels directly.
    // It is valid for as long as that bitmap exists.
    DWORD* EdgeBits(int index, int edge) {
        DIBSECTION section{};
        GetObjectA(g_shadows[index].edges[edge].dib, sizeof section, &section);
        return static_cast<DWORD*>(section.dsBm.bmBits);
    }
    // FindShadow answers a single index and can't reveal a duplicate, so the whole table is
    // counted.
    static int Count(HWND target) {
        int count = 0;
        for (const ShadowRecord& record : g_shadows)
            count += record.target == target;
        return count;
    }
};

// A window that is never shown (a program's hidden helper window) costs no record; once
// shown it gets one, faded in, with its edges in view.
TEST_F(HandlersTest, InvisibleWindowGetsItsRecordWhenShown) {
    HWND hidden = MakeWindow(50, 50, 300, 200, false);
    // Three different messages arrive while the window is hidden, and none of them may create a
    // record.
    OnCreateWnd(hidden, 0);
    OnAddShadow(hidden, 0);
    OnPosChanged(hidden, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(FindShadow(hidden), -1);
    ShowWindow(hidden, SW_SHOWNOACTIVATE);
    // The show flag is what leads to the record. The same reports repeated further down must find
    // it and not add a second one.
    OnPosChanged(hidden, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    int index = FindShadow(hidden);
    ASSERT_GE(index, 0);
    EXPECT_EQ(g_shadows[index].fading, 1);
    EXPECT_TRUE(EdgesVisible(index));
    OnCreateWnd(hidden, 0);
    OnPosChanged(hidden, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Count(hidden), 1);
    DestroyWindow(hidden);
    // The handler runs when the window is already gone, so it must find the record by the bare
    // handle value.
    OnDestroyWnd(hidden, 0);
    EXPECT_EQ(FindShadow(hidden), -1);
}

TEST_F(HandlersTest, MovesPushAndResizesRepaint) {
    OnAddShadow(w, 0);
    int index = FindShadow(w);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(EdgesVisible(index));
    HBITMAP dib = g_shadows[index].edges[EDGE_BOTTOM].dib;
    DWORD* bits = EdgeBits(index, EDGE_BOTTOM);
    bits[0] = 0x12345678;  // a sentinel that only a repaint clears
    SetWindowPos(w, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    OnPosChanged(w, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The edge starts 30 left of the window, 200 - 30 = 170, and directly below it, 150 + 300 =
    // 450. The untouched sentinel and the same bitmap handle show that a move only shifts the
    // edges.
    EXPECT_EQ(EdgeRect(index, EDGE_BOTTOM).left, 170);
    EXPECT_EQ(EdgeRect(index, EDGE_BOTTOM).top, 450);
    EXPECT_EQ(bits[0], 0x12345678u);
    EXPECT_EQ(g_shadows[index].edges[EDGE_BOTTOM].dib, dib);

    SetWindowPos(w, nullptr, 0, 0, 380, 280, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    OnPosChanged(w, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Reads through the pointer taken before the resize, which requires the bitmap to be still in
    // place now that the window has shrunk to 380 x 280. The new edge is 30 + 380 + 30 = 440 wide.
    EXPECT_NE(bits[0], 0x12345678u);
    EXPECT_EQ(EdgeRect(index, EDGE_BOTTOM).right - EdgeRect(index, EDGE_BOTTOM).left, 440);
}

TEST_F(HandlersTest, HiddenDuringSizeMoveWhenSetAndSizeTypes) {
    g_settings.sizeMoveHideShadow = 1;
    OnAddShadow(w, 0);
    int index = FindShadow(w);
    OnEnterSizeMove(w, 0);
    EXPECT_FALSE(EdgesVisible(index));
    // A show report and a restore arrive in the middle of the drag. Either would normally bring
    // the edges back, but they have to stay hidden until the drag ends.
    OnPosChanged(w, SWP_SHOWWINDOW | SWP_NOZORDER);
    OnSize(w, SIZE_RESTORED);
    EXPECT_FALSE(EdgesVisible(index));
    DWORD* bits = EdgeBits(index, EDGE_BOTTOM);
    // The size may have changed while the edges were hidden, so leaving the drag has to repaint
    // them, which wipes this value.
    bits[0] = 0x12345678;
    OnExitSizeMove(w, 0);
    EXPECT_TRUE(EdgesVisible(index));
    EXPECT_NE(bits[0], 0x12345678u);

    // A minimized or maximized window shows no shadow, and restoring it brings the edges back.
    // That step also readies the next round.
    for (LPARAM type : {SIZE_MINIMIZED, SIZE_MAXIMIZED}) {
        OnSize(w, type);
        EXPECT_FALSE(EdgesVisible(index)) << type;
        OnSize(w, SIZE_RESTORED);
        EXPECT_TRUE(EdgesVisible(index)) << type;
    }
}

TEST_F(HandlersTest, AnExcludedWindowLosesItsShadowAndTimersAtTheNextActivation) {
    OnAddShadow(w, 0);
    // Adding a shadow to a window that has one must leave the single record in place.
    OnAddShadow(w, 0);
    EXPECT_EQ(Count(w), 1);
    int index = FindShadow(w);
    StartPulse(index, 1);
    StartFade(index, 1);
    HWND other = MakeWindow(600, 100, 200, 200, true);
    // The rule is added after the shadow exists and nothing reacts to it yet. It takes the
    // activation of another window to make the program check its records again.
    g_settings.excludeCount = 1;
    snprintf(g_settings.exclude[0].className, 256, "HandlerTarget");
    snprintf(g_settings.exclude[0].program, 256, "*");
    OnActivate(other, WA_ACTIVE);
    EXPECT_EQ(FindShadow(w), -1);
    // Timer ids are built from the record's index, so one left running would tick for whichever
    // window gets the slot next. The index was saved beforehand because FindShadow no longer knows
    // it.
    EXPECT_FALSE(KillTimer(g_state.mainWindow, kShadowFadeTimerBase + index));
    EXPECT_FALSE(KillTimer(g_state.mainWindow, kPulseTimerBase + index));
    DestroyWindow(other);
}

// A shown shadow is looked after: once its target is gone without a word, the next look
// releases it, and with no record left the look stops until a shadow is shown again.
TEST_F(HandlersTest, AVanishedTargetIsReleasedAndTheLookThenRests) {
    OnAddShadow(w, 0);
    int index = FindShadow(w);
    ASSERT_GE(index, 0);
    // The handle is kept aside because the record is emptied on release, and the edge window's end
    // still has to be checked.
    HWND edge = g_shadows[index].edges[EDGE_BOTTOM].window;
    // Sent to the main window so that the message takes the real route through its window
    // procedure.
    SendMessageA(g_state.mainWindow, WM_TIMER, kVanishedTargetTimer, 0);
    EXPECT_EQ(FindShadow(w), index) << "a live target keeps its shadow";
    DestroyWindow(w);
    w = nullptr;
    SendMessageA(g_state.mainWindow, WM_TIMER, kVanishedTargetTimer, 0);
    EXPECT_EQ(g_shadows[index].target, nullptr);
    EXPECT_FALSE(IsWindow(edge));
    EXPECT_FALSE(KillTimer(g_state.mainWindow, kVanishedTargetTimer)) << "the look rests";
    w = MakeWindow(100, 100, 400, 300, true);
    OnAddShadow(w, 0);
    EXPECT_TRUE(KillTimer(g_state.mainWindow, kVanishedTargetTimer)) << "a shown shadow starts it again";
}

TEST_F(HandlersTest, ActivationSwitchesTheLookAndPulse) {
    OnAddShadow(w, 0);
    int index = FindShadow(w);
    OnActivate(w, WA_ACTIVE);
    // The active look brings alpha 100, the inactive one 140, and the pulse belongs to the active
    // state.
    EXPECT_EQ(g_shadows[index].alpha, 100);
    EXPECT_EQ(g_shadows[index].pulsing, 1);
    OnActivate(w, WA_INACTIVE);
    EXPECT_EQ(g_shadows[index].alpha, 140);
    EXPECT_EQ(g_shadows[index].pulsing, 0);
    g_state.previewWindow = w;  // the preview keeps its pulse
    OnActivate(w, WA_ACTIVE);
    OnActivate(w, WA_INACTIVE);
    EXPECT_EQ(g_shadows[index].pulsing, 1);
}

TEST_F(HandlersTest, RemoveAllKeepsThePreview) {
    HWND preview = MakeWindow(600, 100, 200, 200, true);
    OnAddShadow(w, 0);
    // The preview already has a record when it is named as the preview, and adding it once more
    // must not double it.
    OnCreateWnd(preview, 0);
    g_state.previewWindow = preview;
    OnAddShadow(preview, 0);
    EXPECT_EQ(Count(preview), 1);
    RemoveAllShadows();
    EXPECT_EQ(FindShadow(w), -1);
    EXPECT_GE(FindShadow(preview), 0);
    // The removal has to end with hook messages enabled, so that windows can be reported again
    // afterwards.
    EXPECT_EQ(g_state.hookMessagesEnabled, 1);
    DestroyWindow(preview);
}

// The edges are 1 left, 2 top, 3 right and 4 bottom. The window is moved just clear of the bar: to
// x = 60 beside a left bar ending there, to y = 40 below a top one, and to 300 - 300 = 0 for a
// right bar starting at 300, as the window is 300 wide. A bar at the bottom moves nothing, and an
// empty rectangle counts as left but overlaps nothing.
TEST(MoverGeometryTest, WindowsLeaveATaskbarOnTheLeftTopOrRight) {
    const RECT window{30, 20, 330, 220};
    struct Case {
        RECT taskbar;
        int edge;
        bool moves;
        POINT to;
    } cases[] = {
        {{0, 0, 60, 1024}, 1, true, {60, 20}},
        {{0, 0, 1280, 40}, 2, true, {30, 40}},
        {{300, 0, 360, 1024}, 3, true, {0, 20}},
        {{0, 200, 1280, 240}, 4, false, {30, 20}},
        {{0, 0, 0, 0}, 1, false, {30, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TaskbarEdgeOf(c.taskbar), c.edge);
        POINT to{};
        EXPECT_EQ(MoveOffTaskbarPosition(window, c.taskbar, c.edge, &to), c.moves) << c.edge;
        // The target point is compared only when a move is reported; otherwise its content carries
        // no meaning.
        if (c.moves) {
            EXPECT_EQ(to.x, c.to.x);
            EXPECT_EQ(to.y, c.to.y);
        }
    }
}

TEST_F(HandlersTest, MoverMovesRestoredWindowsOnly) {
    g_taskbar = CreateWindowExA(WS_EX_TOPMOST, "Shell_TrayWnd", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 1024, nullptr,
                                nullptr, nullptr, nullptr);
    g_settings.moveOverlapWindow = 1;
    SetWindowPos(w, nullptr, 30, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    OnShowWindow(w, 1);
    RECT rect;
    GetWindowRect(w, &rect);
    EXPECT_EQ(rect.left, 60);

    // Back under the bar, but now marked as one of the program's own windows, which the mover has
    // to leave alone. The mark is removed afterwards so that the next step tests maximizing by
    // itself.
    SetWindowPos(w, nullptr, 30, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowLongPtrA(w, GWLP_USERDATA, static_cast<LONG_PTR>(kOwnWindowMarker));
    MoveOffTaskbar(w);
    GetWindowRect(w, &rect);
    EXPECT_EQ(rect.left, 30);
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);

    ShowWindow(w, SW_MAXIMIZE);
    RECT maximized;
    GetWindowRect(w, &maximized);
    // A maximized window covers the bar's area too, yet moving it would break its maximized
    // placement.
    MoveOffTaskbar(w);
    GetWindowRect(w, &rect);
    EXPECT_TRUE(EqualRect(&rect, &maximized));
}

TEST_F(HandlersTest, WinesHiddenTaskbarIsOnTheLeftAndOverlapsNothing) {
    g_taskbar = CreateWindowExA(0, "Shell_TrayWnd", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    RECT taskbar;
    // An empty rectangle at the origin still yields an edge, so the answer 1 alone does not mean
    // that a bar is in view.
    EXPECT_EQ(GetTaskbarEdge(&taskbar), 1);
    g_settings.moveOverlapWindow = 1;
    EXPECT_FALSE(OverlapRuleHolds(true));  // not topmost
    RECT before, after;
    GetWindowRect(w, &before);
    MoveOffTaskbar(w);
    GetWindowRect(w, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

}  // namespace
