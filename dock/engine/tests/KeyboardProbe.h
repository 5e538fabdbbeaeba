// What the keyboard end-to-end tests read back: an edit control's text, the windows that
// could hold the keyboard (for a failure message) and a window's middle.
#pragma once

#include <windows.h>

#include <string>

namespace tolvane::test {

inline std::wstring TextOf(HWND edit)
{
    wchar_t text[256] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000, &copied);
    return text;
}

inline std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 128 ? static_cast<char>(c) : '?';
    return narrow;
}

// The visible top-level windows, for a failure message: what else could hold the keyboard.
inline BOOL CALLBACK ListWindow(HWND window, LPARAM data)
{
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    RECT rect{};
    GetWindowRect(window, &rect);
    *reinterpret_cast<std::string*>(data) += Narrow(name) + " (process " + std::to_string(process) + ", " +
                                             std::to_string(rect.left) + "," + std::to_string(rect.top) + ")\n";
    return TRUE;
}

inline std::string VisibleWindows()
{
    std::string list;
    EnumWindows(ListWindow, reinterpret_cast<LPARAM>(&list));
    wchar_t name[64] = {};
    GetClassNameW(GetForegroundWindow(), name, 64);
    list += "foreground: " + Narrow(name) + "; keys down:";
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN, VK_LBUTTON})
        if (GetAsyncKeyState(key) & 0x8000)
            list.append(" ").append(std::to_string(key));
    if (GetKeyState(VK_CAPITAL) & 1)
        list += " capslock";
    return list;
}

inline POINT Middle(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace tolvane::test
