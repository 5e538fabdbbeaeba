// A started copy of Vistrel.exe for end-to-end tests, and waiting for what it does.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "StartedProgram.h"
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
    // This build's Vistrel.exe, or the one at `path`.
    explicit Program(const std::wstring& path = VISTREL_EXE) : m_program(Backslashed(path)) {}
    ~Program()
    {
        if (!m_program.Ended(0))
            if (HWND window = MainWindow())
                PostMessageW(window, WM_COMMAND, kQuit, 0);
        m_program.Ended(10000);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_program.Started(); }
    DWORD ProcessId() const { return m_program.Id(); }
    HANDLE ProcessHandle() const { return m_program.Process(); }
    bool HasEnded(DWORD milliseconds) const { return m_program.Ended(milliseconds); }
    // The main dialog of this copy.
    HWND MainWindow() const
    {
        HWND window = nullptr;
        while ((window = FindWindowExW(nullptr, window, L"#32770", L"Vistrel Properties")) != nullptr)
        {
            DWORD processId = 0;
            GetWindowThreadProcessId(window, &processId);
            if (processId == m_program.Id())
                return window;
        }
        return nullptr;
    }

private:
    static std::wstring Backslashed(std::wstring path)
    {
        for (wchar_t& ch : path)
            if (ch == L'/')
                ch = L'\\';
        return path;
    }

    suite::test::StartedProgram m_program;
};
