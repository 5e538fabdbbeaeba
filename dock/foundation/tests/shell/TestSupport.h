// Shared by the shell and image test programs: files beside the test program (their
// temporary folders come from test-support/TempFolder.h).
#pragma once

#include <windows.h>

#include <string>

#include "TempFolder.h"

// The path of a file in the test program's own folder.
inline std::wstring BesideTestProgram(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.rfind(L'\\') + 1);
    return folder + name;
}
