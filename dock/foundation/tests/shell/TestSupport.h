// Shared by the shell and image test programs: files beside the test program and a
// temporary folder of the test's own.
#pragma once

#include <windows.h>

#include <string>

// The path of a file in the test program's own folder.
inline std::wstring BesideTestProgram(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.rfind(L'\\') + 1);
    return folder + name;
}

// A fresh empty folder under the temporary folder, named for the test.
inline std::wstring MakeTempFolder(const wchar_t* name)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"foundation-" + name + L"-" +
                          std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}
