// The main window with a recording hook binding: tray clicks, commands, the effects
// switch and the shell's restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HookBinding.h"
#include "MainWindow.h"
#include "ResourceIds.h"
#include "Seams.h"
#include "State.h"
#include "TestSupport.h"
#include "Tray.h"

namespace {

// One log for all recorders, so that the order of calls across hook entries, shadows and tray can
// be compared as a list.
std::vector<std::string> g_calls;

void __cdecl RecEnableHook(int on) { g_calls.push_back("enableHook(" + std::to_string(on) + ")"); }
void __cdecl RecCreateShadowAll() { g_calls.push_back("createShadowAll()"); }
// The third logged value is 1 when the pointer is that of g_state.savedMenuAnimation. An address
// would differ from run to run and could not stand in an expected text.
void __cdecl RecMenuTransparent(int a, int b, int* saved, int c, int d) {
    g_calls.push_back("menuTransparent(" + std::to_string(a) + "," + std::to_string(b) + "," +
                      std::to_string(saved == &g_state.savedMenuAnimation) + "," + std::to_string(c) + "," +
                      std::to_string(d) + ")");
}
void __cdecl RecTaskbarTransparent(int a, int b, int c, int d) {
    g_calls.push_back("taskbarTransparent(" + std::to_string(a) + "," + std::to_string(b) + "," +
                      std::to_string(c) + "," + std::to_string(d) + ")");
}
void RecRemoveAll() { g_calls.push_back("RemoveAllShadows"); }
// Every icon other than trayIcons[0] is logged as "off". TRUE tells the caller that the shell took
// the icon.
BOOL RecTray(HWND, int action, HICON icon, const char* title) {
    g_calls.push_back("tray(" + std::to_string(action) + "," + (icon == g_state.trayIcons[0] ? "on" : "off") + "," +
                      (title ? title : "") + ")");
    return TRUE;
}
// Keeps the last error only. An empty string means that none was reported, since SetUp clears it.
std::string g_error;
void RecError(HWND, const char* text) { g_error = text; }
void RecUnicodeError(HWND, const wchar_t* text) { g_error = Narrow(text); }

// Runs the real window procedure on a real window, with the hook entries, shadow removal, tray and
// error display replaced by recorders. Messages are sent straight to the window, so their effects
// can be checked on the next line.
class MainWindowTest : public ::testing::Test {
protected:
    HWND main = nullptr;
    TempFolder folder{"mainwindow"};
    void SetUp() override {
        ResetProgramState();
        // All settings start at 0 and only those a test expects to see are set. The two alphas
        // differ, 220 and 150, so that a mix-up would show in the log.
        memset(&g_settings, 0, sizeof g_settings);
        g_settings.onTray = 1;
        g_settings.menuTransparent = 1;
        g_settings.startMenuNoTransparent = 1;
        g_settings.menuFadeIn = 1;
        g_settings.menuAlpha = 220;
        g_settings.taskbarTransparent = 1;
        g_settings.taskbarAlpha = 150;
        g_settings.noTransparentWhenMaximumWindow = 1;
        g_settings.taskbarFadeIn = 1;
        snprintf(g_state.programPath, MAX_PATH, "%s", folder.File("SorvelT.exe").c_str());
        g_state.instance = GetModuleHandleA(nullptr);
        // Made-up handles that RecTray only compares. They must not reach the shell, so
        // UpdateTrayIcon is replaced before the window is created.
        g_state.trayIcons[0] = reinterpret_cast<HICON>(1);
        g_state.trayIcons[1] = reinterpret_cast<HICON>(2);
        ClearHookBinding();
        g_hooks.enableHook = RecEnableHook;
        g_hooks.createShadowAll = RecCreateShadowAll;
        g_hooks.menuTransparent = RecMenuTransparent;
        g_hooks.taskbarTransparent = RecTaskbarTransparent;
        g_handlers = ShadowHandlers{};
        g_handlers.removeAllShadows = RecRemoveAll;
        UpdateTrayIcon = RecTray;
        ShowError = RecError;
        ShowUnicodeError = RecUnicodeError;
        g_error.clear();
        // Needed before the tests send hook messages or the taskbar message, whose numbers come
        // from g_state.
        RegisterToolMessages();
        ASSERT_TRUE(RegisterMainWindowClass(g_state.instance));
        main = CreateMainWindow(g_state.instance);
        g_state.mainWindow = main;
        // Comes last, so that calls made while the window was created do not count; tests look at
        // the first entries of the log.
        g_calls.clear();
    }
    void TearDown() override {
        // The recorders are still in place here, so whatever the window does while it closes does
        // not reach the shell.
        DestroyWindow(main);
        MSG message;
        // Empties the queue of the whole thread, a WM_QUIT included, so that nothing left over
        // reaches the next test.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        UpdateTrayIcon = ShellUpdateTrayIcon;
        ShowError = DefaultShowError;
        ShowUnicodeError = DefaultShowUnicodeError;
        ClearHookBinding();
    }
    void Tray(LPARAM event) { SendMessageA(main, kTrayCallbackMessage, 1, event); }
    // Sees posted commands only, not sent ones. It takes every waiting WM_COMMAND out of the queue
    // without running it, so no dialog opens and the next call starts from an empty queue.
    bool CommandPosted(UINT command) {
        MSG message;
        bool found = false;
        while (PeekMessageA(&message, main, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            found |= LOWORD(message.wParam) == command;
        return found;
    }
};

TEST_F(MainWindowTest, DoubleClickOpensSettingsAndSingleClickSwitchesEffects) {
    Tray(WM_LBUTTONDOWN);
    Tray(WM_LBUTTONDBLCLK);
    EXPECT_TRUE(CommandPosted(ID_SETTINGS));
    // KillTimer fails when there is no such timer, which makes it a test for a running one.
    EXPECT_FALSE(KillTimer(main, kTrayClickTimer));  // the double click killed it
    EXPECT_EQ(g_state.effectsOn, 1);

    Tray(WM_LBUTTONDOWN);
    // Also removes the timer, so the tick sent by hand on the next line is the only one.
    EXPECT_TRUE(KillTimer(main, kTrayClickTimer));  // waiting for the double-click time
    SendMessageA(main, WM_TIMER, kTrayClickTimer, 0);
    EXPECT_EQ(g_state.effectsOn, 0);
    EXPECT_EQ(g_calls.front(), "tray(1,off,Sorvel)");

    // The effects are off now, so a tick that still switched them would set effectsOn to 1.
    g_state.settingsSheetOpen = 1;
    SendMessageA(main, WM_TIMER, kTrayClickTimer, 0);
    EXPECT_EQ(g_state.effectsOn, 0);

    Tray(WM_LBUTTONDBLCLK);  // effects off: no settings
    EXPECT_FALSE(CommandPosted(ID_SETTINGS));
}

TEST_F(MainWindowTest, EffectsSwitchCallSequences) {
    EnableEffects(1);
    // The hook is on before the shadows are made, and when switching off it goes last, after the
    // taskbar and the shadows. The 220 and 150 are the alphas from SetUp.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"enableHook(1)", "createShadowAll()",
                                                 "menuTransparent(1,1,1,1,220)", "taskbarTransparent(1,150,1,1)"}));
    // The current alpha starts at 255, not at the 150 that was passed to the hook entry.
    EXPECT_EQ(g_state.taskbarCurrentAlpha, 255);
    g_calls.clear();
    EnableEffects(0);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"taskbarTransparent(0,0,0,0)", "RemoveAllShadows", "enableHook(0)"}));
}

TEST_F(MainWindowTest, SwitchingOffRestoresMenuAnimationOnlyWhenReplaced) {
    // The menu animation belongs to the user's session and not to this process, so it is read
    // first and put back at the end.
    BOOL original = FALSE;
    SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &original, 0);
    for (BOOL before : {FALSE, TRUE}) {
        // This call takes the value itself in the pointer argument, not the address of a variable,
        // hence the casts.
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(before)), 0);
        // -1 means that nothing was replaced, so switching off has nothing to restore and must
        // leave either value as it is.
        g_state.savedMenuAnimation = -1;
        EnableEffects(0);
        // Starts as the opposite value, so a failed read cannot pass for a correct one.
        BOOL after = !before;
        SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &after, 0);
        EXPECT_EQ(after, before);
    }
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(FALSE)), 0);
    // Now a saved 1 stands against an animation that is off. Switching off writes the 1 back and
    // returns the field to -1, so the value is restored once.
    g_state.savedMenuAnimation = 1;
    EnableEffects(0);
    BOOL restored = FALSE;
    SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &restored, 0);
    EXPECT_TRUE(restored);
    EXPECT_EQ(g_state.savedMenuAnimation, -1);
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(original)), 0);
}

// A settings broadcast (what any program sends after changing a system setting) makes
// the real hook library switch the menu animation off again, for translucent menus: only
// while the effects are on. With them off the user's own setting stays.
TEST_F(MainWindowTest, SettingsBroadcastTouchesTheMenuAnimationOnlyWhileEffectsAreOn) {
    HMODULE library = LoadLibraryA(WindowsPath(SORVEL_OUT_DIR "/Sorvel.dll").c_str());
    ASSERT_TRUE(library);
    // Only this entry comes from the real library; the others stay recorders, so no hook is
    // switched on.
    g_hooks.menuTransparent =
        reinterpret_cast<MenuTransparentFn>(reinterpret_cast<void*>(GetProcAddress(library, "menuTransparent")));
    ASSERT_TRUE(g_hooks.menuTransparent);
    auto animation = [] {
        BOOL on = FALSE;
        SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &on, 0);
        return on != FALSE;
    };
    BOOL original = animation();
    // Starts switched on, so that both the switching off and the later restoring can be seen.
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(TRUE)), 0);
    g_state.effectsOn = 1;
    EnableEffects(1);
    EXPECT_FALSE(animation());
    g_state.effectsOn = 0;
    EnableEffects(0);
    EXPECT_TRUE(animation());
    SendMessageA(main, WM_WININICHANGE, 0, 0);
    EXPECT_TRUE(animation()) << "effects off: the broadcast leaves the user's setting";
    // Only the flag changes here, without EnableEffects. The broadcast alone has to switch the
    // animation off, which shows that its handler goes by effectsOn.
    g_state.effectsOn = 1;
    SendMessageA(main, WM_WININICHANGE, 0, 0);
    EXPECT_FALSE(animation()) << "effects on: menus stay translucent";
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(original)), 0);
    // Cleared before the library is freed, because TearDown still destroys the window and the
    // entry would point into unloaded code.
    g_hooks.menuTransparent = nullptr;
    FreeLibrary(library);
}

TEST_F(MainWindowTest, LanguageCommandIsIgnoredWhileADialogIsOpen) {
    // With the command running, the empty fixture folder would report its error.
    g_state.settingsSheetOpen = 1;
    // The command has two ways in, the hook library's message and WM_COMMAND. Each is tried with
    // one of the two dialog flags set.
    SendMessageA(main, kHookCommandMessage, ID_LANGUAGE, 0);
    EXPECT_EQ(g_error, "");
    g_state.settingsSheetOpen = 0;
    g_state.languageDialogOpen = 1;
    SendMessageA(main, WM_COMMAND, ID_LANGUAGE, 0);
    EXPECT_EQ(g_error, "");
    g_state.languageDialogOpen = 0;
    // The counter-check: with both flags clear the same message does report the error, so the
    // silence above came from the flags.
    SendMessageA(main, kHookCommandMessage, ID_LANGUAGE, 0);
    EXPECT_NE(g_error, "");
}

TEST_F(MainWindowTest, TaskbarCreatedAddsTheIconForTheCurrentState) {
    g_state.effectsOn = 0;
    SendMessageA(main, g_state.taskbarCreatedMessage, 0, 0);
    // Stops the test before g_calls[1] is read from a log that is too short.
    ASSERT_GE(g_calls.size(), 2u);
    // Action 0 adds the icon, where the effects switch uses 1 to change it.
    EXPECT_EQ(g_calls[0], "tray(0,off,Sorvel)");
    EXPECT_EQ(g_calls[1], "RemoveAllShadows");
}

TEST_F(MainWindowTest, EndSessionAndHookMessageGating) {
    EXPECT_EQ(SendMessageA(main, WM_QUERYENDSESSION, 0, 0), TRUE);
    int created = 0;
    static int* counter;
    // Set apart from the declaration, because a static is initialised only once and a repeated run
    // would keep the address of a dead local. Being static, it can be used in a lambda without a
    // capture.
    counter = &created;
    g_handlers.hookMessages[MSG_CREATE_WND] = [](HWND, LPARAM) { ++*counter; };
    SendMessageA(main, g_state.hookMessages[MSG_CREATE_WND], 0, 0);
    g_state.hookMessagesEnabled = 0;
    SendMessageA(main, g_state.hookMessages[MSG_CREATE_WND], 0, 0);
    EXPECT_EQ(created, 1);
    // A message that the hook library sent before the effects went off comes after.
    g_state.hookMessagesEnabled = 1;
    // Posted, so it waits in the queue, while the command sent next runs at once. The message is
    // thus dispatched after the effects went off, and the count must stay at 1.
    PostMessageA(main, g_state.hookMessages[MSG_CREATE_WND], 0, 0);
    SendMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    ASSERT_EQ(g_state.effectsOn, 0);
    MSG message;
    while (PeekMessageA(&message, main, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    EXPECT_EQ(created, 1) << "a shadow made with the effects off";
}

TEST(TrayTipTest, TitleAndVersion) {
    char tip[64];
    // The tip is the title, a space and the version in the form that VersionText gives, so the
    // expected text changes with the version.
    FormatTrayTip("Sorvel", tip, sizeof tip);
    EXPECT_STREQ(tip, "Sorvel 2.3 beta 3");
}

}  // namespace
