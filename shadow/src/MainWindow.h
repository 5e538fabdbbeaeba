// The hidden main window "SorvelClass": the target of every hook message, timer and
// command. Hook messages, shadow timers and the removal of all shadows go through a
// table that the shadow event handling fills.
#pragma once
#include <windows.h>

#include "State.h"

using HookMessageHandler = void (*)(HWND window, LPARAM lParam);
using TimerHandler = void (*)(UINT_PTR id);

struct ShadowHandlers {
    HookMessageHandler hookMessages[kHookMessageCount];  // by HookMessage index
    TimerHandler timer;                                   // ids 2 to 6, 100-107, 612+, 1124+
    void (*removeAllShadows)();
};
extern ShadowHandlers g_handlers;

constexpr UINT kTrayCallbackMessage = WM_APP + 100;
constexpr UINT kHookCommandMessage = WM_USER + 2000;
constexpr UINT_PTR kTrayClickTimer = 1;
// One pass that puts every shadow's edges right behind their target again, a moment
// after shadows were shown: layered windows placed behind another window right after
// they were made may be stacked in front of it once messages have been processed.
constexpr UINT_PTR kRestackTimer = 4;
constexpr UINT kRestackDelayMs = 150;
// A pass raises windows of other programs one after the other, each once the program of
// the one before has answered; this timer goes on without a program that does not answer
// within kRaiseWaitMs (hung, or far behind).
constexpr UINT_PTR kRaiseStepTimer = 5;
constexpr DWORD kRaiseWaitMs = 1000;
// While shadows are shown, a look now and then for targets that are gone without a word:
// a program that crashes or is ended from the task list sends no message about its windows.
constexpr UINT_PTR kVanishedTargetTimer = 6;
constexpr UINT kVanishedTargetMs = 1000;

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool RegisterMainWindowClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance);

// Switches hooks, shadows and the menu and taskbar effects on or off.
void EnableEffects(int on);
// Gives the system back every page it can take from the process.
void TrimWorkingSet();
// True for the timer ids of the fades, the pulses, the restacking pass and the look for
// vanished targets.
bool IsShadowTimer(UINT_PTR id);

// The item states of the tray menu.
struct TrayMenuStates {
    bool settingsEnabled;
    UINT languageState;
    UINT effectsState;
};
TrayMenuStates ComputeTrayMenuStates(bool effectsOn, bool sheetOpen, bool languageDialogOpen);

// Runs one command of the tray menu (also sent back by the hook library).
void RunCommand(HWND window, UINT command);
