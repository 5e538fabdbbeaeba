// Injected key presses for dialog tests, and waiting for a window while pumping messages.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "UnixProgram.h"
#include "WaitFor.h"

// Presses the keys in order and releases them in reverse order.
inline void PressKeys(std::initializer_list<WORD> keys)
{
    for (WORD key : keys)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        SendInput(1, &input, sizeof(input));
    }
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *it;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(1, &input, sizeof(input));
    }
}

// Pumps this thread's messages until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds = 5000)
{
    return suite::test::WaitPumpingFor(condition, milliseconds);
}

// Presses a key (an X key name such as "Escape") on the display as the keyboard does, through
// xdotool: it reaches the window that holds the X keyboard focus, where SendInput goes
// straight to the foreground thread. Returns once xdotool has pressed it; false when it could not.
inline bool PressKeyOnDisplay(const wchar_t* keyName)
{
    return suite::test::RunUnixProgram(std::wstring(L"/usr/bin/xdotool key ") + keyName);
}
