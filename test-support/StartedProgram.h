// A Windows program that a test starts and that ends with the test's scope: whatever ends the
// scope (an assertion that failed included), a program still running is ended at once and its
// handle closed, so that no test leaves a program of its own behind on the display for the
// tests after it. Unix programs (xdotool and the like) start through UnixProgram.h instead:
// Wine answers their start with handles that are not theirs.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "ProcessWindow.h"
#include "WaitFor.h"

namespace suite::test {

class StartedProgram {
public:
    // Starts the program at `path` with `arguments` after its quoted path, in `folder` (the
    // test's own current folder when empty); with `processSecurity`, the process grants
    // others only what that descriptor allows.
    explicit StartedProgram(const std::wstring& path, const std::wstring& folder = std::wstring(),
                            const std::wstring& arguments = std::wstring(),
                            SECURITY_ATTRIBUTES* processSecurity = nullptr)
    {
        Start(path.c_str(), L"\"" + path + L"\"" + (arguments.empty() ? L"" : L" " + arguments), folder,
              processSecurity);
    }

    // A whole command line whose first word names the program: the system looks for it as it
    // does for a typed command (the folders of this program, the current folder, the system
    // folders, then PATH), so that "notepad.exe" is the Notepad of this process's bitness.
    struct Command {
        std::wstring line;
    };
    explicit StartedProgram(const Command& command, const std::wstring& folder = std::wstring())
    {
        Start(nullptr, command.line, folder, nullptr);
    }
    ~StartedProgram() { End(); }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return process_ != nullptr; }
    // Why the system refused the start (its GetLastError code); 0 once it started.
    DWORD StartError() const { return startError_; }
    HANDLE Process() const { return process_; }
    DWORD Id() const { return id_; }

    // The program's first top-level window of that class; waits for it, null when none came.
    HWND Window(const wchar_t* className, DWORD milliseconds = 15000) const
    {
        HWND window = nullptr;
        if (Started())
            WaitFor([&] { return (window = FindProcessWindow(id_, className)) != nullptr; }, milliseconds);
        return window;
    }

    // True once the program has ended by itself, waiting for it at most `milliseconds`.
    bool Ended(DWORD milliseconds) const
    {
        return Started() && WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
    }

    // The program's exit code; STILL_ACTIVE while it runs.
    DWORD ExitCode() const
    {
        DWORD code = STILL_ACTIVE;
        if (Started())
            GetExitCodeProcess(process_, &code);
        return code;
    }

    // Ends the program at once where it still runs (as the task list does) and lets it go.
    void End()
    {
        if (!Started())
            return;
        if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_, 1);
            WaitForSingleObject(process_, 5000);
        }
        CloseHandle(process_);
        process_ = nullptr;
    }

private:
    // Once in a few thousand starts Wine's new process ends during its own start-up, before
    // any code of the program runs, and the start reports ERROR_INTERNAL_ERROR: such a start
    // says nothing about the program, so it is made again, a few times at most. Every other
    // refusal (a missing file, a program that cannot load) is the test's to see at once.
    void Start(const wchar_t* path, const std::wstring& command, const std::wstring& folder,
               SECURITY_ATTRIBUTES* processSecurity)
    {
        constexpr int kAttempts = 3;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            if (StartOnce(path, command, folder, processSecurity))
                return;
            // A test asserts only Started(): the test's output says what was refused and why.
            fprintf(stderr, "StartedProgram: the system refused to start %ls (error %lu)\n", command.c_str(),
                    static_cast<unsigned long>(startError_));
            fflush(stderr);
            if (startError_ != ERROR_INTERNAL_ERROR)
                return;
        }
    }

    bool StartOnce(const wchar_t* path, std::wstring command, const std::wstring& folder,
                   SECURITY_ATTRIBUTES* processSecurity)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(path, command.data(), processSecurity, nullptr, FALSE, 0, nullptr,
                            folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
            startError_ = GetLastError();
            return false;
        }
        CloseHandle(started.hThread);
        process_ = started.hProcess;
        id_ = started.dwProcessId;
        startError_ = 0;
        return true;
    }

    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    DWORD startError_ = 0;
};

} // namespace suite::test
