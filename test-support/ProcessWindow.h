// The first top-level window of a class that a given process owns, or its first visible one,
// for the tests that start a program and wait for its windows.
#pragma once

#include <windows.h>

#include <cwchar>

namespace suite::test {

struct ProcessWindowSearch {
    DWORD processId;
    const wchar_t* className;  // any class when null
    bool visibleOnly;
    HWND found;
};

inline BOOL CALLBACK CheckProcessWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<ProcessWindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || (search->visibleOnly && !IsWindowVisible(window)))
        return TRUE;
    if (search->className) {
        wchar_t name[128] = {};
        GetClassNameW(window, name, 128);
        if (wcscmp(name, search->className) != 0)
            return TRUE;
    }
    search->found = window;
    return FALSE;
}

inline HWND FindProcessWindow(DWORD processId, const wchar_t* className)
{
    ProcessWindowSearch search{processId, className, false, nullptr};
    EnumWindows(CheckProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The process's first visible top-level window, whatever its class.
inline HWND FindVisibleProcessWindow(DWORD processId)
{
    ProcessWindowSearch search{processId, nullptr, true, nullptr};
    EnumWindows(CheckProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace suite::test
