// A temporary APPDATA folder per test.
#include "TempAppData.h"

// Saves the process-wide APPDATA before replacing it and restores it at destruction, so
// overlapping instances must end in reverse order.
TempAppData::TempAppData()
{
    wchar_t previous[32768];
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", previous, 32768);
    m_hadPrevious = length > 0 && length < 32768;
    if (m_hadPrevious)
        m_previous = previous;
    SetEnvironmentVariableW(L"APPDATA", m_folder.Path().c_str());
}

TempAppData::~TempAppData()
{
    // Null removes the variable, leaving it unset as it was before.
    SetEnvironmentVariableW(L"APPDATA", m_hadPrevious ? m_previous.c_str() : nullptr);
}
