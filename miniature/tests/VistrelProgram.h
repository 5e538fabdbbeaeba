// A started copy of Vistrel.exe for end-to-end tests, and waiting for what it does.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "WaitFor.h"

const UINT kTrayNotify = WM_USER + 2;
const int kQuit = 32779;

inline bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 5000)
{
    return suite::test::WaitFor(condition, milliseconds);
}

inline HWND WaitForWindow(const wchar_t* title, DWORD milliseconds = 10000)
{
    HWND window = nullptr;
    WaitFor([&] { return (window = FindWindowW(L"#32770", title)) != nullptr; }, milliseconds);
    return window;
}

// One started copy of the program; quits it and waits for its end when it goes.
class Program
{
public:
    Program()
    {
        std::wstring command = L"\"" + std::wstring(VISTREL_EXE) + L"\"";
        for (wchar_t& ch : command)
            if (ch == L'/')
                ch = L'\\';
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process);
    }
    ~Program()
    {
        if (!m_process.hProcess)
            return;
        if (WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0)
        {
            if (HWND window = MainWindow())
                PostMessageW(window, WM_COMMAND, kQuit, 0);
            if (WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0)
                TerminateProcess(m_process.hProcess, 1);
        }
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_process.hProcess != nullptr; }
    DWORD ProcessId() const { return m_process.dwProcessId; }
    HANDLE ProcessHandle() const { return m_process.hProcess; }
    bool HasEnded(DWORD milliseconds) const { return WaitForSingleObject(m_process.hProcess, milliseconds) == WAIT_OBJECT_0; }
    // The main dialog of this copy.
    HWND MainWindow() const
    {
        HWND window = nullptr;
        while ((window = FindWindowExW(nullptr, window, L"#32770", L"Vistrel Properties")) != nullptr)
        {
            DWORD processId = 0;
            GetWindowThreadProcessId(window, &processId);
            if (processId == m_process.dwProcessId)
                return window;
        }
        return nullptr;
    }

private:
    PROCESS_INFORMATION m_process{};
};
