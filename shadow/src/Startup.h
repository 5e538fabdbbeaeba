// The shadow tool's life: start-up in its fixed order, the message loop and teardown.
#pragma once
#include <windows.h>

// Runs the program; answers its exit code (0, or -1 after a failure from the window
// classes on).
int RunSorvel(HINSTANCE instance);
