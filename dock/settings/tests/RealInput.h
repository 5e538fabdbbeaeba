// Input as a person gives it, for the tests on a running dock: mouse clicks and key presses
// go through SendInput into the system's input queue, and the thread's messages are pumped
// (through the modeless routing, as the dock's loop does) until they have been handled.
#pragma once

#include <windows.h>

#include "PageMessages.h"

namespace settings::test {

inline void SendOne(INPUT input)
{
    SendInput(1, &input, sizeof(input));
    PumpRouted(4);
}

// Moves the pointer to the screen point and clicks the left button there.
inline void ClickAt(POINT screen)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, width - 1);
    input.mi.dy = MulDiv(screen.y, 65535, height - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendOne(input);
    // The display reports the move back later; wait until the pointer is there.
    for (int i = 0; i < 100; ++i) {
        POINT now = {};
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y)
            break;
        PumpRouted(1, 10);
    }
    // Press and release go in together, each at the point (a late report of an earlier move
    // cannot shift them): a press that starts a modal loop (a caption drag, a close box)
    // finds the release already waiting.
    INPUT click[2] = {input, input};
    click[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
    PumpRouted(8);
}

// Clicks the window at the given fractions of its width and height (0.5, 0.5: its centre).
inline void ClickWindow(HWND window, double across = 0.5, double down = 0.5)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    ClickAt({rect.left + static_cast<LONG>((rect.right - rect.left) * across),
             rect.top + static_cast<LONG>((rect.bottom - rect.top) * down)});
}

// Presses and releases one key.
inline void PressKey(WORD key)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    SendOne(input);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    SendOne(input);
    PumpRouted(2);
}

// Types digits (the keys '0' to '9').
inline void TypeDigits(const char* digits)
{
    for (; *digits; ++digits)
        PressKey(static_cast<WORD>(*digits));
}

} // namespace settings::test
