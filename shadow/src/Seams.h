// Replaceable points where the tool meets the desktop: its message boxes and its
// lookups of the taskbar and desktop windows. Tests swap them for their own.
#pragma once
#include <windows.h>

#include "HookReach.h"

using ShowErrorFn = void (*)(HWND owner, const char* text);
using ShowUnicodeErrorFn = void (*)(HWND owner, const wchar_t* text);
using FindWindowFn = HWND (*)();

// Message box with the caption "Sorvel" and the error icon, for a text in the system's
// code page (those of the language library).
extern ShowErrorFn ShowError;
// The same for a Unicode text: a built-in text in another code page than the system's
// shows as written only this way.
extern ShowUnicodeErrorFn ShowUnicodeError;
// The window of class "Shell_TrayWnd", or none.
extern FindWindowFn FindTaskbarWindow;
// The window of class "Progman", or none.
extern FindWindowFn FindDesktopWindow;

// The millisecond tick count the menu fades measure against.
using TickSourceFn = DWORD (*)();
extern TickSourceFn TickSource;
// The platform of GetVersionExA (VER_PLATFORM_WIN32_NT, _WINDOWS or 0 when it fails).
using PlatformIdFn = DWORD (*)();
extern PlatformIdFn PlatformId;

// The large icon of a program file (SHGetFileInfo), owned by the caller; none when the
// shell has none for it.
using ProgramIconFn = HICON (*)(const char* path);
extern ProgramIconFn ProgramIcon;

void DefaultShowError(HWND owner, const char* text);
void DefaultShowUnicodeError(HWND owner, const wchar_t* text);

// The bitness of the process that owns a window (WindowProcessBitness).
using WindowBitnessFn = ProcessBitness (*)(HWND window);
extern WindowBitnessFn WindowBitness;

// The screen shows a window that is shown or raised in front of all others, whatever its
// place in the window order (Wine on X); Windows shows the window order as it is.
using PlatformFlagFn = bool (*)();
extern PlatformFlagFn ScreenRaisesShownWindows;
