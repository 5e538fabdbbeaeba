// What the keyboard end-to-end tests share: an edit control's text, the windows that could
// hold the keyboard (for a failure message), a window's middle, the dock program started from
// a copy of its folder, and Notepad as the window the user types in.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "DockProgramRun.h"
#include "XInput.h"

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

// The dock program started from the program folder copy at `copy`; `window` is null when its
// window did not come or the dock did not slide in.
struct DockRun {
    explicit DockRun(const std::wstring& copy) : program(copy + L"\\Tolvane.exe", copy)
    {
        window = program.Window(L"ZTDockClass");
        if (window && !WaitFor([&] { return DockState(window) == 0; }))
            window = nullptr;
    }
    StartedProgram program;
    HWND window = nullptr;
};

// Notepad as the user's window: started, clicked into and typed in with the display's own
// pointer and keys. `edit` is null when its text field did not come.
class NotepadInUse {
public:
    NotepadInUse() : program(WindowsFolder() + L"\\notepad.exe", L"")
    {
        main = program.Window(L"Notepad");
        if (main)
            WaitFor([&] { return (edit = FindWindowExW(main, nullptr, L"Edit", nullptr)) != nullptr; });
    }

    // The user clicks into the text and types `text`; true once Notepad holds what it held
    // before followed by `text`.
    bool ClickAndType(const std::wstring& text)
    {
        if (!edit || !MovePointer(Middle(edit)) || !Xdotool(L"click 1"))
            return false;
        // With no window manager nobody hands the X keyboard focus to the window clicked, and a
        // virtual desktop that closed before can have left it on no window at all: give it to
        // Notepad, as a window manager does on the click. Inside a virtual desktop Notepad has
        // no X window of its own and the desktop's keeps the focus: nothing is found there.
        Xdotool(L"search --onlyvisible --classname notepad.exe windowfocus");
        return Type(text);
    }

    // The user types `text` wherever the keyboard is; true once Notepad holds what it held
    // before followed by `text`.
    bool Type(const std::wstring& text)
    {
        const std::wstring expected = TextOf(edit) + text;
        return Xdotool(L"type " + text) && WaitFor([&] { return TextOf(edit) == expected; }, 5000);
    }

    StartedProgram program;
    HWND main = nullptr;
    HWND edit = nullptr;

private:
    static std::wstring WindowsFolder()
    {
        wchar_t windows[MAX_PATH] = {};
        GetWindowsDirectoryW(windows, MAX_PATH);
        return windows;
    }
};

} // namespace tolvane::test
