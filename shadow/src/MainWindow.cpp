// The main window's procedure, its commands and the switching of the effects.
#include "MainWindow.h"

#include "Dialogs.h"
#include "HookBinding.h"
#include "ResourceIds.h"
#include "SettingsSheet.h"
#include "Tray.h"
#include "WindowPlacement.h"

// Hook messages and shadow timers go to the functions in g_handlers before the window procedure
// looks at anything else; tray clicks, commands and system messages are handled here. Commands
// from the tray and from the hook library meet in RunCommand, which flips g_state.effectsOn and
// lets EnableEffects carry the change out. That flag also gates hook messages still on their way,
// so it has to change before EnableEffects runs. The table starts out all null, and each use of it
// checks its pointer first.
ShadowHandlers g_handlers;

namespace {

const char kMainClass[] = "SorvelClass";

// Slots that are still zero are skipped, so WM_NULL, which is 0, cannot pass for a hook message.
// Answers -1 when no slot matches.
int HookMessageIndex(UINT message) {
    for (int i = 0; i < kHookMessageCount; ++i) {
        if (g_state.hookMessages[i] && g_state.hookMessages[i] == message)
            return i;
    }
    return -1;
}

// The address of savedMenuAnimation goes along so that the hook library can leave a value there;
// EnableEffects reads it when switching off.
void CallMenuTransparent() {
    HookMenuTransparent(g_settings.menuTransparent, g_settings.startMenuNoTransparent, &g_state.savedMenuAnimation,
                        g_settings.menuFadeIn, g_settings.menuAlpha);
}

HICON CurrentTrayIcon() { return g_state.trayIcons[g_state.effectsOn ? 0 : 1]; }

void RemoveAllShadowsThroughTable() {
    if (g_handlers.removeAllShadows)
        g_handlers.removeAllShadows();
}

void OnTrayNotification(HWND window, LPARAM lParam) {
    switch (lParam) {
    case WM_LBUTTONDOWN:
        // A double click begins with this same message, so the toggle waits until the double-click
        // time has passed; WM_LBUTTONDBLCLK kills the timer before it can act.
        SetTimer(window, kTrayClickTimer, GetDoubleClickTime(), nullptr);
        break;
    case WM_LBUTTONDBLCLK:
        KillTimer(window, kTrayClickTimer);
        // Posted, so this notification returns before the sheet opens; RunCommand tests both flags
        // again because they may change in between.
        if (g_state.effectsOn && !g_state.languageDialogOpen)
            PostMessageA(window, WM_COMMAND, ID_SETTINGS, 0);
        break;
    case WM_RBUTTONUP:
        ShowTrayMenu(window);
        break;
    }
}

}  // namespace

// The ranges exclude their upper ends, and the last one holds two ids for each of the
// kShadowCapacity shadows. Id 1, the tray click timer, must stay outside, or MainWndProc would
// hand it to the table and a click would never toggle the effects.
bool IsShadowTimer(UINT_PTR id) {
    return id == 2 || id == 3 || id == kRestackTimer || id == kRaiseStepTimer || id == kVanishedTargetTimer ||
           (id >= 100 && id < 100 + kMenuFadeSlots) ||
           (id >= 612 && id < 612 + 2 * static_cast<UINT_PTR>(kShadowCapacity));
}

// The check mark stands for effects switched off. With effects off and no dialog open, settings
// and language are disabled while the effects item is enabled and checked; with effects on and a
// dialog open, all three are disabled and nothing is checked.
TrayMenuStates ComputeTrayMenuStates(bool effectsOn, bool sheetOpen, bool languageDialogOpen) {
    bool dialogOpen = sheetOpen || languageDialogOpen;
    TrayMenuStates states;
    states.settingsEnabled = !dialogOpen && effectsOn;
    states.languageState = dialogOpen || !effectsOn ? MFS_DISABLED | MFS_GRAYED : 0;
    states.effectsState = (dialogOpen ? MFS_DISABLED | MFS_GRAYED : 0) | (effectsOn ? 0 : MFS_CHECKED);
    return states;
}

void TrimWorkingSet() {
    // Both limits at -1 are not sizes but the request to empty the working set; pages come back as
    // they are touched.
    g_state.workingSetMin = static_cast<SIZE_T>(-1);
    g_state.workingSetMax = static_cast<SIZE_T>(-1);
    SetProcessWorkingSetSize(GetCurrentProcess(), g_state.workingSetMin, g_state.workingSetMax);
}

// Switching on starts the hooks before the shadows are made; switching off takes the shadows away
// first and stops the hooks last.
void EnableEffects(int on) {
    if (on) {
        HookEnableHook(1);
        HookCreateShadowAll();
        CallMenuTransparent();
        HookTaskbarTransparent(g_settings.taskbarTransparent, g_settings.taskbarAlpha,
                               g_settings.noTransparentWhenMaximumWindow, g_settings.taskbarFadeIn);
        g_state.taskbarCurrentAlpha = 255;
        return;
    }
    // Give back the menu animation only when the hook library replaced it.
    if (g_state.savedMenuAnimation != -1) {
        // This action takes the value itself in the pointer argument, not an address. The final 0
        // neither saves it to the user's profile nor broadcasts a change.
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0,
                              reinterpret_cast<PVOID>(static_cast<UINT_PTR>(g_state.savedMenuAnimation)), 0);
        // Without this reset, a second switch-off, as when the taskbar comes back while the
        // effects are off, would write the old value over whatever the user has set since.
        g_state.savedMenuAnimation = -1;
    }
    HookTaskbarTransparent(0, 0, 0, 0);
    RemoveAllShadowsThroughTable();
    HookEnableHook(0);
}

void RunCommand(HWND window, UINT command) {
    switch (command) {
    case ID_SETTINGS:
        if (g_state.effectsOn && !g_state.languageDialogOpen)
            OpenSettingsSheet(window);
        break;
    case ID_EFFECTS:
        // Flipped first, because CurrentTrayIcon and the gate for hook messages in MainWndProc
        // both read the new state.
        g_state.effectsOn = !g_state.effectsOn;
        if (g_settings.onTray)
            UpdateTrayIcon(window, 1, CurrentTrayIcon(), "Sorvel");
        EnableEffects(g_state.effectsOn);
        break;
    case ID_ABOUT:
        if (g_state.aboutWindow)
            ForceForeground(g_state.aboutWindow);
        else
            ShowAbout();
        break;
    case ID_EXIT:
        PostQuitMessage(0);
        break;
    case ID_LANGUAGE:
        // The sheet still uses the library's templates and pictures: no switch under it.
        if (!g_state.settingsSheetOpen && !g_state.languageDialogOpen)
            ChooseLanguage();
        break;
    }
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_state.hookMessagesEnabled) {
        int hook = HookMessageIndex(message);
        if (hook >= 0) {
            // What the hook library sent before it was switched off still comes after:
            // with the effects off it would make shadows that nothing takes away.
            if (g_handlers.hookMessages[hook] && g_state.effectsOn)
                g_handlers.hookMessages[hook](reinterpret_cast<HWND>(wParam), lParam);
            // This one message goes on to the switch below after its handler has run; every other
            // hook message ends here.
            if (hook != MSG_MENU_FADE_IN_CANCEL)
                return 0;
        } else if (message == WM_TIMER && IsShadowTimer(wParam)) {
            if (g_handlers.timer)
                g_handlers.timer(wParam);
            return 0;
        }
    }
    switch (message) {
    case WM_DESTROY:
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // A zero wParam means that the session end was called off, so the program keeps running.
        if (wParam)
            PostQuitMessage(0);
        return 0;
    case WM_WININICHANGE:
        // While the effects are off the system's menu animation is the user's own again.
        if (g_state.effectsOn)
            CallMenuTransparent();
        break;
    case WM_COMMAND:
    case kHookCommandMessage:
        RunCommand(window, LOWORD(wParam));
        break;
    case WM_TIMER:
        if (wParam == kTrayClickTimer) {
            // Windows timers repeat, so without this one click would toggle the effects again
            // after every interval.
            KillTimer(window, kTrayClickTimer);
            if (!g_state.settingsSheetOpen)
                SendMessageA(window, WM_COMMAND, ID_EFFECTS, 0);
            return 0;
        }
        break;
    case kTrayCallbackMessage:
        // The icon's id arrives in wParam and the mouse message in lParam.
        if (wParam == 1)
            OnTrayNotification(window, lParam);
        return 0;
    default:
        // The test for 0 keeps WM_NULL from matching while the field holds no message number.
        if (message == g_state.taskbarCreatedMessage && message != 0) {
            if (g_settings.onTray)
                UpdateTrayIcon(window, 0, CurrentTrayIcon(), "Sorvel");
            // Existing shadows go first, so that HookCreateShadowAll does not add a second set to
            // them.
            RemoveAllShadowsThroughTable();
            EnableEffects(g_state.effectsOn);
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterMainWindowClass(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = instance;
    // The tray icons have to be loaded before the class is registered, since the handle is copied
    // here.
    windowClass.hIcon = g_state.trayIcons[0];
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    // A system colour used as a class brush is given as its index plus one, so that no colour
    // reads as a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = kMainClass;
    // A class that is already registered counts as success, so a repeated call does not fail.
    return RegisterClassA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateMainWindow(HINSTANCE instance) {
    HWND window = CreateWindowExA(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, kMainClass, "Sorvel", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  instance, nullptr);
    // The marker is set only once creation has returned, so messages handled during creation run
    // without it. The window has no WS_VISIBLE style and stays hidden.
    if (window)
        SetWindowLongPtrA(window, GWLP_USERDATA, static_cast<LONG_PTR>(kOwnWindowMarker));
    return window;
}
