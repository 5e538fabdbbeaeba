// Typing into Notepad on the display as the user does, and reading back what it holds.
#pragma once

#include <windows.h>

#include <string>

#include "KeyInput.h"
#include "VistrelProgram.h"

// Clicks into Notepad's page and, once the display gives it the keyboard (the user sees its
// caret), types there, as the user does before calling the tool. Windows may report Notepad
// in front before the click has moved the display's focus there, as when a closing window
// handed it the foreground. In a virtual desktop the focus may also stay on the desktop's own
// X window, where a key pressed goes to the window under the pointer: Notepad, just clicked.
inline bool ClickIntoAndType(HWND notepad, const wchar_t* text)
{
    RECT rect{};
    GetWindowRect(notepad, &rect);
    const std::wstring inside = std::to_wstring(rect.left + 100) + L" " + std::to_wstring(rect.top + 100);
    const ULONG_PTR desktop = XWindowOf(GetDesktopWindow());
    return suite::test::RunUnixProgram(L"/usr/bin/xdotool mousemove " + inside + L" click 1") &&
           WaitFor([&] {
               if (GetForegroundWindow() != notepad)
                   return false;
               const unsigned long focus = XKeyboardFocus();
               return focus == XWindowOf(notepad) || (desktop != 0 && focus == desktop);
           }) &&
           suite::test::RunUnixProgram(std::wstring(L"/usr/bin/xdotool type ") + text);
}

// The text of Notepad's page.
inline std::wstring NotepadText(HWND notepad)
{
    wchar_t text[256] = L"";
    HWND edit = FindWindowExW(notepad, nullptr, L"Edit", nullptr);
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}

// Empties Notepad's page and marks it unchanged, so that it closes without asking to save.
inline void ClearNotepad(HWND notepad)
{
    HWND edit = FindWindowExW(notepad, nullptr, L"Edit", nullptr);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG, 5000, &ignored);
    SendMessageTimeoutW(edit, EM_SETMODIFY, FALSE, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}
