// Other programs' windows and processes: activation, frame refresh, module paths, finding a
// program's main window and telling whether a window covers its monitor.
#pragma once

#include <windows.h>

#include <string>

// Brings the window to the front even when another thread owns the foreground. Always 1.
int ForceForegroundWindow(HWND window);

// Makes the window recompute its frame without moving, sizing or activating it.
BOOL RefreshWindowFrame(HWND window);

// Full path of the process's first module (its base name when the path cannot be read);
// empty when the process cannot be opened.
std::wstring GetProcessModulePath(DWORD processId);

// Copies the module path of the window's process into the buffer (always terminated) and
// returns its length.
int GetWindowModulePath(HWND window, wchar_t* buffer, int size);
// The whole module path of the window's process; empty when it cannot be read.
std::wstring GetWindowModulePath(HWND window);

// The first visible, titled top-level window of the process that is not sized 0 x 0.
HWND FindProcessMainWindow(DWORD processId);

// The main window of the first running process of that program, even when it has none.
HWND FindExeMainWindow(const wchar_t* programPath);

bool IsFullScreenWindow(HWND window);
