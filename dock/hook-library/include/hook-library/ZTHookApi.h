// The dock's hook library "Tolvane.dll": the nine exports the dock program imports, the
// names of the window messages the library and the dock exchange, and the guard value that
// a query from the library must carry. Shared by the library and the dock program.
#pragma once

#include <windows.h>

extern "C" {
// Installers: the dock window receives the hook's messages. Non-zero when installed.
int WINAPI ZTSetHookMouse(HWND dockWindow);
int WINAPI ZTSetHookCBT(HWND dockWindow);
int WINAPI ZTSetHookKeyboard(HWND dockWindow);
// Removers: called only for hooks whose installer answered non-zero.
int WINAPI ZTRemoveHookKeyboard(HWND dockWindow);
int WINAPI ZTRemoveHookCBT(HWND dockWindow);
int WINAPI ZTRemoveHookMouse(HWND dockWindow);
// Suspends or resumes the reports of one hook type (the dock passes WH_CBT around its
// context menus); calls nest.
int WINAPI ZTHookDisable(int hookType);
int WINAPI ZTHookEnable(int hookType);
// Whether minimizing windows is reported to the dock at all.
int WINAPI ZTSetMinimize(BOOL minimizeToDock);
}

namespace ztlib::hook {

inline constexpr wchar_t kQueryMessageName[] = L"ZTHOOK-{B30856F0-D3DD-11d4-B00B-006067718D01}";
inline constexpr wchar_t kMinimizeMessageName[] = L"ZTHOOK-{B30856F0-D3DD-11d4-B00B-006067718D02}";
inline constexpr wchar_t kReservedMessageName[] = L"ZTHOOK-{B30856F0-D3DD-11d4-B00B-006067718D03}";
inline constexpr wchar_t kLongPressMessageName[] = L"ZTHOOK-{B30856F0-D3DD-11d4-C00D-006067718D01}";

// wParam of every query the library sends; the dock answers 0 to any other value.
inline constexpr WPARAM kQueryGuard = 0x5A54484BU;

// lParam of a query: what the library asks for.
inline constexpr LPARAM kQueryDockState = 1;
inline constexpr LPARAM kQueryMinimizeToDock = 2;

// How long the library waits for the dock to answer a minimize report.
inline constexpr UINT kMinimizeReportTimeoutMs = 1000;

}  // namespace ztlib::hook
