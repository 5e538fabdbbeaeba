// Starts the window fixture program (or a copy of it under another name) from a test and
// closes it again: the "other program" of the miniature tool's tests.
#pragma once

#include <windows.h>

#include <string>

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
    };

    // Starts the program and waits until its window exists.
    explicit FixtureProcess(const Window& window);
    // Closes the window and waits for the program to end.
    ~FixtureProcess();
    FixtureProcess(const FixtureProcess&) = delete;
    FixtureProcess& operator=(const FixtureProcess&) = delete;

    HWND Handle() const { return m_window; }
    DWORD ProcessId() const { return m_process.dwProcessId; }
    // Closes the window and waits until the program has ended.
    void Close();

private:
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};
