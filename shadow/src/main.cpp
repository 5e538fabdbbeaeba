// Sorvel.exe: the window shadow tool's entry point.
#include <windows.h>

#include "Startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunSorvel(instance); }
