// A temporary APPDATA folder per test, and whole-file helpers.
#include "TempAppData.h"

#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TempAppData::TempAppData()
{
    wchar_t previous[32768];
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", previous, 32768);
    m_hadPrevious = length > 0 && length < 32768;
    if (m_hadPrevious)
        m_previous = previous;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Process ids come round again: a folder left by an earlier run is passed over, never shared.
    static int counter = 0;
    do {
        m_folder = std::wstring(temp) + L"vistrel-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(++counter);
    } while (!CreateDirectoryW(m_folder.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
    SetEnvironmentVariableW(L"APPDATA", m_folder.c_str());
}

TempAppData::~TempAppData()
{
    SetEnvironmentVariableW(L"APPDATA", m_hadPrevious ? m_previous.c_str() : nullptr);
    std::wstring from = m_folder + L'\0'; // double NUL ends the list
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationW(&operation);
}

std::string ReadFileBytes(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
