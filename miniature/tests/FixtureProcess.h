// Starts the window fixture program (or a copy of it under another name, or any other
// program) from a test and closes it again: the "other program" of the miniature tool's tests.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "StartedProgram.h"

class FixtureProcess
{
public:
    struct Window
    {
        std::wstring exeName = L"window-fixture.exe";
        std::wstring className = L"VistrelFixtureWindow";
        std::wstring title = L"Fixture window";
        RECT rect = {100, 100, 500, 400};
        std::wstring style = L"overlapped";
        bool front = false;
        bool pattern = false; // the client area shows the four coloured quadrants
        DWORD printMilliseconds = 0; // how long the window takes to print itself
    };

    // Starts the program and waits until its window exists.
    explicit FixtureProcess(const Window& window);
    // Starts any program by its command line (Notepad, say) and waits for its first
    // visible window.
    explicit FixtureProcess(std::wstring commandLine);
    // Closes the window and waits for the program to end.
    ~FixtureProcess();
    FixtureProcess(const FixtureProcess&) = delete;
    FixtureProcess& operator=(const FixtureProcess&) = delete;

    HWND Handle() const { return m_window; }
    DWORD ProcessId() const { return m_program ? m_program->Id() : 0; }
    // Closes the window and waits until the program has ended.
    void Close();

private:
    void Start(std::wstring commandLine);

    std::unique_ptr<suite::test::StartedProgram> m_program;
    HWND m_window = nullptr;
};
