// Fades and pulses with the ticks called directly: the pushed alpha sequences of shadow
// records, the menu fade on a layered test window and the taskbar fade on a test
// "Shell_TrayWnd" window.
#include <gtest/gtest.h>

#include <vector>

#include "Fades.h"
#include "HookBinding.h"
#include "MainWindow.h"
#include "Seams.h"
#include "ShadowEvents.h"
#include "ShadowRecords.h"
#include "State.h"
#include "TestSupport.h"

namespace {

// The fade handlers are driven by hand here: a test starts a fade or pulse, calls the matching
// tick function a counted number of times and compares the alphas that came out. Shadow records
// report theirs through the AlphaPushed seam into this list, while menus and the taskbar are read
// back from their layered windows. The clock and the taskbar lookup are seams too, fed from the
// variables below. Timers are checked for being set or stopped, and their pace plays no part. The
// fixture puts program state, settings and seams in place before a test and takes the windows down
// after it.
std::vector<int> g_pushed;
// The first argument is dropped, so pushes of different shadows would land in one list in call
// order. A test that compares the list needs a single shadow to be fading or pulsing at a time.
void RecordPush(int, int alpha) { g_pushed.push_back(alpha); }
// SetUp does not reset this clock, so a test whose result depends on time sets it before it starts
// the fade.
DWORD g_now = 0;
DWORD FakeTicks() { return g_now; }
HWND g_taskbar = nullptr;
// Answers null until a test makes its own taskbar window, which keeps the desktop's real one out
// of the tests.
HWND TestTaskbar() { return g_taskbar; }

// Counts from one end to the other in either direction, both ends included when the step lands on
// them: Steps(21, 241, 20) gives twelve values. A last value that falls off the step, such as 255,
// is added with Join. The step must not be 0, since the loop would then not advance.
std::vector<int> Steps(int from, int to, int step) {
    std::vector<int> values;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        values.push_back(v);
    return values;
}

// The first list is taken by value, so the caller's list stays as it was and calls can be nested.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives a test one visible target window with a shadow record at index, all fade settings switched
// on, and the seams pointing at the functions above.
class FadesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterPlainClasses({"FadeTarget", "Shell_TrayWnd"}, false);
    }
    HWND target = nullptr;
    int index = -1;

    // State is reset first because the settings and the shadow windows are built on top of it. The
    // target comes last, since AllocateShadow needs its handle.
    void SetUp() override {
        ResetProgramState();
        UseShippedLooks();
        // With both looks equal, the expected numbers do not depend on which of the two a record
        // takes.
        g_settings.inactive = g_settings.active;
        g_settings.shadowFadeIn = 1;
        g_settings.shadowPulsate = 1;
        g_settings.menuFadeIn = 1;
        g_settings.menuAlpha = 220;
        g_settings.taskbarFadeIn = 1;
        g_settings.taskbarAlpha = 150;
        StartShadowWindows();
        AlphaPushed = RecordPush;
        TickSource = FakeTicks;
        FindTaskbarWindow = TestTaskbar;
        g_pushed.clear();
        // The target is created visible because a shadow fade makes no progress while its window
        // is hidden.
        target = CreateWindowExA(0, "FadeTarget", "target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
        index = AllocateShadow(target, 1, KIND_WINDOW, 0);
    }
    // Records are released while the main window still exists, as it owns their timers. The loop
    // runs over the whole table, so free slots are passed to ReleaseShadow as well. One test has
    // already destroyed the target, and for that stale handle DestroyWindow just fails.
    void TearDown() override {
        for (int i = 0; i < kShadowCapacity; ++i)
            ReleaseShadow(i);
        DestroyWindow(target);
        if (g_taskbar)
            DestroyWindow(g_taskbar);
        g_taskbar = nullptr;
        DestroyWindow(g_state.mainWindow);
        AlphaPushed = nullptr;
        // Puts back a lookup by class name, so that the seam no longer answers from this file's
        // variable.
        FindTaskbarWindow = [] { return FindWindowA("Shell_TrayWnd", nullptr); };
    }
    // A timer found running comes back with a period of 1000 ms instead of its own. That does no
    // harm here because the ticks are called directly, but a test can't use the timer's real pace
    // after asking.
    bool TimerRuns(UINT_PTR id) {
        // Killing answers whether it ran; start it again afterwards when it did.
        bool ran = KillTimer(g_state.mainWindow, id);
        if (ran)
            SetTimer(g_state.mainWindow, id, 1000, nullptr);
        return ran;
    }
    // Answers 0 when the attributes can't be read, for instance for a window that is not layered,
    // because alpha keeps its starting value.
    static int LayeredAlpha(HWND window) {
        BYTE alpha = 0;
        DWORD flags = 0;
        GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
        return alpha;
    }
    // The window is left hidden. Its alpha is set to 255 at once because
    // GetLayeredWindowAttributes fails on a layered window whose attributes have not been set yet.
    HWND MakeLayered(const char* className) {
        HWND window = CreateWindowExA(WS_EX_LAYERED, className, "", WS_POPUP, 0, 900, 1280, 60, nullptr,
                                      nullptr, nullptr, nullptr);
        SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
        return window;
    }
};

// The fade starts at 1 and adds 20 a tick: twelve ticks give 21 to 241, and the thirteenth would
// reach 261, so it is capped at 255. That same tick ends the fade and stops its timer.
TEST_F(FadesTest, NewShadowFadesInOverThirteenTicks) {
    StartFade(index, 0);
    EXPECT_EQ(g_shadows[index].currentAlpha, 1);
    for (int tick = 0; tick < 13; ++tick)
        OnShadowFadeTick(index);
    EXPECT_EQ(g_pushed, Join(Steps(21, 241, 20), {255}));
    EXPECT_EQ(g_shadows[index].fading, 0);
    EXPECT_FALSE(TimerRuns(kShadowFadeTimerBase + index));
}

// From 130 in steps of 5, the 25th tick already pushes 255, yet the fade ends with the 26th, which
// pushes 255 a second time. So an exact landing on the end value is noticed one tick later.
TEST_F(FadesTest, ReactivationFadesFrom130) {
    StartReactivationFade(index, 0);
    EXPECT_EQ(g_shadows[index].currentAlpha, 130);
    for (int tick = 0; tick < 26; ++tick)
        OnShadowFadeTick(index);
    EXPECT_EQ(g_pushed, Join(Steps(135, 255, 5), {255}));
    EXPECT_EQ(g_shadows[index].fading, 0);
}

// The pulse starts at 255 and moves by 10. Twelve ticks go down to 135, the next would be 125 and
// is held at 130, twelve more reach 250, then 260 is held at 255 and the way down begins again: 27
// values.
TEST_F(FadesTest, PulseSwingsBetween130And255AndWaitsForAFade) {
    StartPulse(index, 0);
    for (int tick = 0; tick < 27; ++tick)
        OnPulseTick(index);
    EXPECT_EQ(g_pushed, Join(Join(Steps(245, 135, -10), Steps(130, 250, 10)), {255, 245}));

    g_pushed.clear();
    // While a fade runs on the same record, the pulse tick pushes nothing but leaves its timer
    // alive, so the pulse can go on once the fade is over.
    StartFade(index, 0);
    OnPulseTick(index);
    EXPECT_TRUE(g_pushed.empty());
    EXPECT_TRUE(TimerRuns(kPulseTimerBase + index));
}

TEST_F(FadesTest, InvisibleTargetsWaitAndDeadOnesEndTheirTimers) {
    StartFade(index, 0);
    StartPulse(index, 0);
    ShowWindow(target, SW_HIDE);
    // A tick on a hidden target changes neither the window nor the stored alpha, so no part of the
    // fade is lost.
    OnShadowFadeTick(index);
    EXPECT_TRUE(g_pushed.empty());
    EXPECT_EQ(g_shadows[index].currentAlpha, 1);
    DestroyWindow(target);
    // Each tick handler has to notice the dead target by itself, clear its own flag and stop its
    // own timer.
    OnShadowFadeTick(index);
    OnPulseTick(index);
    EXPECT_EQ(g_shadows[index].fading, 0);
    EXPECT_EQ(g_shadows[index].pulsing, 0);
    EXPECT_FALSE(TimerRuns(kShadowFadeTimerBase + index));
    EXPECT_FALSE(TimerRuns(kPulseTimerBase + index));
}

// A shadow whose window stays hidden (Wine's taskbar, a window shown only later) lets its
// fade rest instead of ticking every 50 ms for as long as the window is hidden; once the
// window is shown the fade goes on from where it stood.
TEST_F(FadesTest, AFadeRestsWhileItsWindowIsHiddenAndGoesOnWhenShown) {
    ShowWindow(target, SW_HIDE);
    StartFade(index, 0);
    // A single hidden tick need not stop the timer; a hundred leave ample room for the handler to
    // give up.
    for (int tick = 0; tick < 100; ++tick)
        OnShadowFadeTick(index);
    EXPECT_TRUE(g_pushed.empty());
    EXPECT_FALSE(TimerRuns(kShadowFadeTimerBase + index)) << "the fade still ticks while nothing shows";
    // The flag staying set while the timer is stopped is what marks a resting fade. Clearing it
    // here would leave nothing to resume.
    EXPECT_EQ(g_shadows[index].fading, 1);
    EXPECT_EQ(g_shadows[index].currentAlpha, 1);

    ShowWindow(target, SW_SHOWNA);
    // No hook runs in this test, so the position change is reported by hand. SWP_SHOWWINDOW in the
    // flags is what tells the handler that the window has appeared.
    OnPosChanged(target, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(TimerRuns(kShadowFadeTimerBase + index)) << "the fade goes on once the window shows";
    // Drops whatever showing the window pushed, so the list holds the resumed ticks alone. They
    // run on from alpha 1 and give the thirteen values of an undisturbed fade.
    g_pushed.clear();
    for (int tick = 0; tick < 13; ++tick)
        OnShadowFadeTick(index);
    EXPECT_EQ(g_pushed, Join(Steps(21, 241, 20), {255}));
    EXPECT_FALSE(TimerRuns(kShadowFadeTimerBase + index));
}

// The last argument forces the start: with 0 the setting decides, with 1 it is passed over.
TEST_F(FadesTest, NothingStartsWithoutItsSettingUnlessForced) {
    g_settings.shadowFadeIn = 0;
    g_settings.shadowPulsate = 0;
    StartFade(index, 0);
    StartReactivationFade(index, 0);
    StartPulse(index, 0);
    EXPECT_EQ(g_shadows[index].fading, 0);
    EXPECT_EQ(g_shadows[index].pulsing, 0);
    // These indexes lie just below and just past the table. Even a forced start has to ignore them
    // instead of touching a record.
    StartFade(-1, 1);
    StartPulse(kShadowCapacity, 1);
    StartPulse(index, 1);
    EXPECT_EQ(g_shadows[index].pulsing, 1);
}

// The first tick shows alpha 1 and the following ones add 18: 1, 19 up to 217 make thirteen
// values, then 235 is capped at 220. The clock stands still at 1000, so the time limit can't cut
// the sequence short. Reaching the end frees the slot.
TEST_F(FadesTest, MenuFadesToItsAlphaInThirteenSteps) {
    HWND menu = MakeLayered("FadeTarget");
    g_now = 1000;
    OnMenuFadeIn(menu, 0);
    int slot = FindMenuFadeSlot(menu);
    ASSERT_GE(slot, 0);
    std::vector<int> seen;
    for (int tick = 0; tick < 14; ++tick) {
        OnMenuFadeTick(slot);
        seen.push_back(LayeredAlpha(menu));
    }
    EXPECT_EQ(seen, Join(Steps(1, 217, 18), {220}));
    EXPECT_EQ(FindMenuFadeSlot(menu), -1);
    DestroyWindow(menu);
}

TEST_F(FadesTest, MenuFadeEndsAfter200MillisecondsAlsoAcrossAWrap) {
    for (DWORD start : {1000u, 0xFFFFFF00u}) {
        HWND menu = MakeLayered("FadeTarget");
        g_now = start;
        OnMenuFadeIn(menu, 0);
        int slot = FindMenuFadeSlot(menu);
        OnMenuFadeTick(slot);
        EXPECT_EQ(LayeredAlpha(menu), 1);
        // One millisecond past the limit, the second tick jumps from 1 straight to 220 and frees
        // the slot, where an ordinary step would have shown 19.
        g_now = start + 201;
        OnMenuFadeTick(slot);
        EXPECT_EQ(LayeredAlpha(menu), 220) << start;
        EXPECT_EQ(FindMenuFadeSlot(menu), -1);
        DestroyWindow(menu);
    }
}

TEST_F(FadesTest, MenuWithoutFadeAndTheNinthMenu) {
    g_settings.menuFadeIn = 0;
    HWND menu = MakeLayered("FadeTarget");
    // Starting from 1 proves that the 220 found later was set by the handler.
    SetLayeredWindowAttributes(menu, 0, 1, LWA_ALPHA);
    SendMessageA(g_state.mainWindow, g_state.hookMessages[MSG_MENU_FADE_IN], reinterpret_cast<WPARAM>(menu), 0);
    PumpMessagesFor(50);  // the posted cancel
    EXPECT_EQ(LayeredAlpha(menu), 220);
    EXPECT_EQ(FindMenuFadeSlot(menu), -1);

    g_settings.menuFadeIn = 1;
    std::vector<HWND> menus;
    // There are eight fade slots. The eighth menu, menus[7], still gets one; the ninth finds the
    // table full and has to be turned away without harm to the others.
    for (int i = 0; i < 9; ++i) {
        menus.push_back(MakeLayered("FadeTarget"));
        OnMenuFadeIn(menus.back(), 0);
    }
    EXPECT_GE(FindMenuFadeSlot(menus[7]), 0);
    EXPECT_EQ(FindMenuFadeSlot(menus[8]), -1);
    for (HWND m : menus)
        DestroyWindow(m);
    DestroyWindow(menu);
}

TEST_F(FadesTest, TaskbarFadesOutAndInAndItsShadowFollows) {
    g_taskbar = MakeLayered("Shell_TrayWnd");
    int bar = AllocateShadow(g_taskbar, 0, KIND_TASKBAR, 1);
    ASSERT_GE(bar, 0);
    g_state.taskbarCurrentAlpha = 255;
    // Null is passed for the window, so the handler finds the taskbar through the
    // FindTaskbarWindow seam.
    OnTaskbarFadeOut(nullptr, 0);
    EXPECT_TRUE(TimerRuns(kTaskbarFadeOutTimer));
    std::vector<int> seen;
    for (int tick = 0; tick < 15; ++tick) {
        OnTaskbarFadeOutTick();
        seen.push_back(LayeredAlpha(g_taskbar));
    }
    // The first tick shows the starting 255, then each step takes off 8: fourteen values down to
    // 151, and the next, 143, is held at 150.
    EXPECT_EQ(seen, Join(Steps(255, 151, -8), {150}));
    EXPECT_FALSE(TimerRuns(kTaskbarFadeOutTimer));
    EXPECT_EQ(g_shadows[bar].currentAlpha, 150);

    OnTaskbarFadeIn(nullptr, 0);
    for (int tick = 0; tick < 20; ++tick)
        OnTaskbarFadeInTick();
    EXPECT_EQ(LayeredAlpha(g_taskbar), 255);
    EXPECT_EQ(g_shadows[bar].currentAlpha, 255);
    EXPECT_FALSE(TimerRuns(kTaskbarFadeInTimer));
}

TEST_F(FadesTest, TaskbarFadeWithAHighAlphaEnds) {
    g_taskbar = MakeLayered("Shell_TrayWnd");
    g_settings.taskbarAlpha = 250;
    // Only 5 levels lie between 255 and 250, and the step must still be 1, since a step of 0 would
    // keep the timer running without getting anywhere.
    EXPECT_EQ(TaskbarFadeStep(250), 1);
    g_state.taskbarCurrentAlpha = 255;
    OnTaskbarFadeOut(nullptr, 0);
    for (int tick = 0; tick < 7; ++tick)
        OnTaskbarFadeOutTick();
    EXPECT_EQ(LayeredAlpha(g_taskbar), 250);
    EXPECT_FALSE(TimerRuns(kTaskbarFadeOutTimer));
}

TEST_F(FadesTest, TaskbarWithoutFadeSwitchesAtOnce) {
    g_taskbar = MakeLayered("Shell_TrayWnd");
    int bar = AllocateShadow(g_taskbar, 0, KIND_TASKBAR, 1);
    // This one setting governs both directions: without it the taskbar and its shadow take their
    // end alpha within the call and no timer is set.
    g_settings.taskbarFadeIn = 0;
    OnTaskbarFadeOut(nullptr, 0);
    EXPECT_EQ(LayeredAlpha(g_taskbar), 150);
    EXPECT_EQ(g_shadows[bar].currentAlpha, 150);
    EXPECT_FALSE(TimerRuns(kTaskbarFadeOutTimer));
    OnTaskbarFadeIn(nullptr, 0);
    EXPECT_EQ(LayeredAlpha(g_taskbar), 255);
    EXPECT_EQ(g_shadows[bar].currentAlpha, 255);
}

TEST_F(FadesTest, TaskbarShadowFadeStopsAtTheTaskbarsAlpha) {
    g_taskbar = MakeLayered("Shell_TrayWnd");
    ShowWindow(g_taskbar, SW_SHOWNA);  // fades wait while their target is hidden
    int bar = AllocateShadow(g_taskbar, 0, KIND_TASKBAR, 1);
    // The steps are those of a window's shadow, 21 to 141, but the next value, 161, is capped at
    // 150 instead of running on to 255.
    StartFade(bar, 0);
    for (int tick = 0; tick < 8; ++tick)
        OnShadowFadeTick(bar);
    EXPECT_EQ(g_pushed, Join(Steps(21, 141, 20), {150}));
    EXPECT_EQ(g_shadows[bar].fading, 0);
}

// The taskbar going away during a fade (the shell ends or restarts) stops its 10 ms timer
// at the next tick instead of leaving it to spin.
TEST_F(FadesTest, TaskbarFadeTimersEndWhenTheTaskbarIsGone) {
    g_taskbar = MakeLayered("Shell_TrayWnd");
    g_state.taskbarCurrentAlpha = 255;
    for (UINT_PTR timer : {kTaskbarFadeOutTimer, kTaskbarFadeInTimer}) {
        HWND taskbar = g_taskbar;
        if (timer == kTaskbarFadeOutTimer)
            OnTaskbarFadeOut(nullptr, 0);
        else
            OnTaskbarFadeIn(nullptr, 0);
        ASSERT_TRUE(TimerRuns(timer));
        // The seam now finds no taskbar although the window still exists. The handle is put back
        // below for the next round and for TearDown.
        g_taskbar = nullptr;
        // Goes through the timer dispatcher, which picks the handler by id, so one call serves
        // both timers.
        OnShadowTimer(timer);
        EXPECT_FALSE(TimerRuns(timer)) << timer;
        g_taskbar = taskbar;
        // An alpha of 200 leaves the fade in, which is the second round, some way to go.
        g_state.taskbarCurrentAlpha = 200;
    }
}

}  // namespace
