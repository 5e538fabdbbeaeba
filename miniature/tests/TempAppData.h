// Points APPDATA at a fresh temporary folder for one test and removes it afterwards, so
// that every settings store a test builds reads and writes only there.
#pragma once

#include <windows.h>

#include <string>

class TempAppData
{
public:
    TempAppData();
    ~TempAppData();
    TempAppData(const TempAppData&) = delete;
    TempAppData& operator=(const TempAppData&) = delete;

    const std::wstring& Folder() const { return m_folder; }
    std::wstring ConfigPath() const { return m_folder + L"\\vistrel.cfg"; }

private:
    std::wstring m_folder;
    std::wstring m_previous;
    bool m_hadPrevious = false;
};

// Whole-file helpers for checking exact bytes.
std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
