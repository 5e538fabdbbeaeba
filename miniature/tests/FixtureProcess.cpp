// Starting and stopping the window fixture program.
#include "FixtureProcess.h"

#include <cwchar>
#include <utility>

namespace
{

struct Search
{
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search->processId && IsWindowVisible(window))
    {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

FixtureProcess::FixtureProcess(const Window& window)
{
    wchar_t rect[100];
    swprintf(rect, 100, L"%ld,%ld,%ld,%ld", window.rect.left, window.rect.top, window.rect.right, window.rect.bottom);
    std::wstring command = L"\"" + window.exeName + L"\" --class \"" + window.className + L"\" --title \"" +
                           window.title + L"\" --rect " + rect + L" --style " + window.style;
    if (window.front)
        command += L" --front";
    if (window.pattern)
        command += L" --pattern";
    if (window.printMilliseconds)
        command += L" --slow-print " + std::to_wstring(window.printMilliseconds);
    Start(command);
}

FixtureProcess::FixtureProcess(std::wstring commandLine)
{
    Start(std::move(commandLine));
}

void FixtureProcess::Start(std::wstring command)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
        return;
    for (int attempt = 0; attempt < 200 && !m_window; ++attempt)
    {
        Search search{m_process.dwProcessId, nullptr};
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        m_window = search.found;
        if (!m_window)
            Sleep(25);
    }
}

FixtureProcess::~FixtureProcess()
{
    Close();
}

void FixtureProcess::Close()
{
    if (!m_process.hProcess)
        return;
    if (m_window)
        PostMessageW(m_window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(m_process.hProcess, 5000) != WAIT_OBJECT_0)
        TerminateProcess(m_process.hProcess, 1);
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
    m_process = {};
}
