// The notification-area icon of the shadow tool.
#pragma once
#include <windows.h>

// Adds (0), modifies (1) or deletes (2) the tray icon; the tip is "<title> <version>".
// Replaceable, so tests can record the calls.
using UpdateTrayIconFn = BOOL (*)(HWND window, int action, HICON icon, const char* title);
extern UpdateTrayIconFn UpdateTrayIcon;
BOOL ShellUpdateTrayIcon(HWND window, int action, HICON icon, const char* title);
// The tip text: title and version text, at most 63 characters.
void FormatTrayTip(const char* title, char* out, size_t size);
// Shows the tray menu at the cursor.
void ShowTrayMenu(HWND window);
