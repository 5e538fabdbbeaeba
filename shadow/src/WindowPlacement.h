// Two window routines the dialogs share: bring a window to the front, and place a
// dialog beside the taskbar.
#pragma once
#include <windows.h>

bool ForceForeground(HWND window);

// Where a w x h dialog goes beside a taskbar with the given rectangle on a screen of
// the given size.
POINT NearTaskbarPosition(int w, int h, const RECT& taskbar, int screenWidth, int screenHeight);

// Moves the dialog beside the taskbar; without a taskbar nothing happens.
void PlaceNearTaskbar(HWND window);
