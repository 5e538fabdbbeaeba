// Injected key presses for dialog tests, and waiting for a window while pumping messages.
#pragma once

#include <windows.h>

#include <cstdlib>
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

// The X window that holds the display's keyboard focus, read through xdotool; 0 when unknown.
inline unsigned long XKeyboardFocus()
{
    const std::wstring name = suite::test::UniqueTmpName(L"x-focus", L".txt");
    const std::wstring windowsPath = L"Z:\\tmp\\" + name;
    if (!suite::test::RunUnixProgram(L"/usr/bin/xdotool getwindowfocus > /tmp/" + name))
        return 0;
    return std::strtoul(suite::test::TakeSmallFile(windowsPath).c_str(), nullptr, 10);
}

// The X window of a window, as Wine keeps it; 0 when it has none.
inline ULONG_PTR XWindowOf(HWND window)
{
    return window ? reinterpret_cast<ULONG_PTR>(GetPropW(window, L"__wine_x11_whole_window")) : 0;
}

// Waits until the foreground window has settled: a window is in front and, when it is shown,
// the display's keyboard focus is on its X window, so that a key pressed on the display reaches
// the window that Windows says has the keyboard. Wine sets the two apart when activations
// cross: a window that another process was told to activate shortly before (the taskbar, once
// the window in front of it went) takes the X focus when that process gets round to it, also
// after the foreground has moved on, and keys pressed on the display then reach no window.
// A hidden foreground window (a program's hidden main window) has no X window to hold the focus.
// In a virtual desktop the focus may also lie on the desktop's own X window: it falls there when
// the window that held it goes (a progress popup closing after the window in front took over).
// A key pressed then goes to the window under the pointer and reaches the foreground window only
// while the pointer lies on it (see WaitForKeyboardFocusOn).
inline bool WaitForSettledForeground(DWORD milliseconds = 5000)
{
    const DWORD start = GetTickCount();
    const ULONG_PTR desktop = XWindowOf(GetDesktopWindow());
    for (;;)
    {
        HWND foreground = GetForegroundWindow();
        if (foreground && !IsWindowVisible(foreground))
            return true;
        const ULONG_PTR xWindow = XWindowOf(foreground);
        const unsigned long focus = xWindow != 0 ? XKeyboardFocus() : 0;
        if (xWindow != 0 && (focus == xWindow || (desktop != 0 && focus == desktop)))
            return true;
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(20);
    }
}

// Waits until the display's keyboard focus is on the window's own X window. Where the focus lies
// on a virtual desktop's X window instead, a key pressed goes to the window under the pointer
// and, through the system, to the window that has the keyboard in that window's thread: with
// the pointer on another program (the taskbar, after a click on an icon) the key is lost.
inline bool WaitForKeyboardFocusOn(HWND window, DWORD milliseconds = 5000)
{
    const ULONG_PTR xWindow = XWindowOf(window);
    return xWindow != 0 && suite::test::WaitFor([&] { return XKeyboardFocus() == xWindow; }, milliseconds);
}

// Makes sure that keys pressed on the display reach the foreground window. On a loaded machine
// the foreground's own focus request may also be lost for good (likely refused by the X server
// for its time stamp, which each Wine process estimates for itself): the X focus then stays on
// the window another process gave it to, while Windows has the foreground elsewhere. The
// display's focus is then put where Windows has it, as a window manager would.
inline bool PutKeyboardFocusOnForeground()
{
    if (WaitForSettledForeground(2000))
        return true;
    const ULONG_PTR xWindow = XWindowOf(GetForegroundWindow());
    return xWindow != 0 &&
           suite::test::RunUnixProgram(L"/usr/bin/xdotool windowfocus " + std::to_wstring(xWindow)) &&
           WaitForSettledForeground(3000);
}

// Presses a key (an X key name such as "Escape") on the display as the keyboard does, through
// xdotool: it reaches the window that holds the X keyboard focus, where SendInput goes
// straight to the foreground thread. Returns once xdotool has pressed it; false when it could not.
inline bool PressKeyOnDisplay(const wchar_t* keyName)
{
    return suite::test::RunUnixProgram(std::wstring(L"/usr/bin/xdotool key ") + keyName);
}
