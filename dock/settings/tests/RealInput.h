// Input as a person gives it, for the tests on a running dock: mouse clicks and key presses
// go through SendInput into the system's input queue, and the thread's messages are pumped
// (through the modeless routing, as the dock's loop does) until they have been handled.
//
// A key's or button's state as this thread sees it changes when the thread takes the message
// from its queue: pressed while a press was taken last, and its toggle bit flipping with every
// press. A wait for that state ends once the input has been handled, however slow the machine.
#pragma once

#include <windows.h>

#include "PageMessages.h"

namespace settings::test {

// Whether this thread has taken the press of the key (or button) since `before` was read.
inline bool PressTaken(int key, SHORT before) { return ((GetKeyState(key) ^ before) & 1) != 0; }
inline bool Released(int key) { return (GetKeyState(key) & 0x8000) == 0; }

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
    SendInput(1, &input, sizeof(input));
    // The display reports the move back later; wait until the pointer is there.
    PumpRoutedUntil([&] {
        POINT now = {};
        GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    });
    // Press and release go in together, each at the point (a late report of an earlier move
    // cannot shift them): a press that starts a modal loop (a caption drag, a close box)
    // finds the release already waiting.
    const SHORT before = GetKeyState(VK_LBUTTON);
    INPUT click[2] = {input, input};
    click[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
    PumpRoutedUntil([&] { return PressTaken(VK_LBUTTON, before) && Released(VK_LBUTTON); });
}

// Clicks the window at the given fractions of its width and height (0.5, 0.5: its centre).
inline void ClickWindow(HWND window, double across = 0.5, double down = 0.5)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    ClickAt({rect.left + static_cast<LONG>((rect.right - rect.left) * across),
             rect.top + static_cast<LONG>((rect.bottom - rect.top) * down)});
}

// Presses the key down, or lets it go, and waits until this thread has handled it.
inline void KeyDown(WORD key)
{
    const SHORT before = GetKeyState(key);
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    SendInput(1, &input, sizeof(input));
    PumpRoutedUntil([&] { return PressTaken(key, before); });
}
inline void KeyUp(WORD key)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(input));
    PumpRoutedUntil([&] { return Released(key); });
}

// Presses and releases one key.
inline void PressKey(WORD key)
{
    KeyDown(key);
    KeyUp(key);
}

// Types digits (the keys '0' to '9').
inline void TypeDigits(const char* digits)
{
    for (; *digits; ++digits)
        PressKey(static_cast<WORD>(*digits));
}

} // namespace settings::test
