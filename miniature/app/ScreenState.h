// What the main dialog reads of the global state on each poll and activation: the cursor,
// the desktop rectangle, the foreground window, the full-screen test and the input-desktop
// test. Production uses System(); tests put their own functions in.
#pragma once

#include <windows.h>

#include <functional>

struct ScreenState
{
    std::function<POINT()> cursorPos;
    std::function<RECT()> desktopRect;
    std::function<HWND()> foreground;
    std::function<bool()> isFullScreen;
    std::function<bool()> isInputDesktop;

    static ScreenState System();
};
