// Points APPDATA at a fresh temporary folder for one test and removes it afterwards, so
// that every settings store a test builds reads and writes only there.
#pragma once

#include <windows.h>

#include <string>

#include "FileBytes.h" // the tests read and write the settings file with it
#include "TempFolder.h"

class TempAppData
{
public:
    TempAppData();
    ~TempAppData();
    TempAppData(const TempAppData&) = delete;
    TempAppData& operator=(const TempAppData&) = delete;

    const std::wstring& Folder() const { return m_folder.Path(); }
    std::wstring ConfigPath() const { return m_folder / L"vistrel.cfg"; }

private:
    suite::test::TempFolder m_folder{L"vistrel-test"};
    std::wstring m_previous;
    bool m_hadPrevious = false;
};
