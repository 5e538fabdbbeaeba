// The first top-level window of a class that a given process owns, for the tests that start
// a program and wait for its windows.
#pragma once

#include <windows.h>

#include <cwchar>

namespace suite::test {

struct ProcessWindowSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

inline BOOL CALLBACK CheckProcessWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<ProcessWindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    if (owner == search->processId && wcscmp(name, search->className) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

inline HWND FindProcessWindow(DWORD processId, const wchar_t* className)
{
    ProcessWindowSearch search{processId, className, nullptr};
    EnumWindows(CheckProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace suite::test
