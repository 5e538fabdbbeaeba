// A copy of a whole folder, for tests that run a program from a private copy of its
// program folder (its settings files are then the test's own).
#pragma once

#include <windows.h>

#include <string>

namespace suite::test {

// Copies a folder with everything in it; false when anything could not be copied.
inline bool CopyTree(const std::wstring& from, const std::wstring& to)
{
    if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((from + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool copied = true;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring source = from + L"\\" + name;
        const std::wstring target = to + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            copied = CopyTree(source, target) && copied;
        else
            copied = CopyFileW(source.c_str(), target.c_str(), FALSE) && copied;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return copied;
}

} // namespace suite::test
