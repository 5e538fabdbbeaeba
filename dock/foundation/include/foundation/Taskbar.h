// Hiding and showing the taskbar, with the work area grown over its place while hidden.
#pragma once

#include <windows.h>

// The result of the show or hide call; 0 when there is no taskbar or it already is in the
// requested state.
BOOL ShowTaskbar(bool show);

// Finds the taskbar window ("Shell_TrayWnd" with an empty title unless replaced). Returns
// the finder used before; null restores the standard one.
using TaskbarFinder = HWND (*)();
TaskbarFinder SetTaskbarFinder(TaskbarFinder finder);
