// Injected key presses for dialog tests, and waiting for a window while pumping messages.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>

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
    const DWORD start = GetTickCount();
    while (!condition())
    {
        if (GetTickCount() - start > milliseconds)
            return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    return true;
}

// Presses a key (an X key name such as "Escape") on the display as the keyboard does, through
// xdotool: it reaches the window that holds the X keyboard focus, where SendInput goes
// straight to the foreground thread. False when xdotool could not be started.
inline bool PressKeyOnDisplay(const wchar_t* keyName)
{
    std::wstring command = std::wstring(L"Z:\\usr\\bin\\xdotool key ") + keyName;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // A Unix program started from here cannot be waited for: give it time to press the key.
    Sleep(500);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
