// The modeless settings sheet of the shadow tool.
#pragma once
#include <windows.h>

// Opens the settings sheet, or brings the open one to the front.
void OpenSettingsSheet(HWND mainWindow);
