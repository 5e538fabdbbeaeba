// Unix programs (xdotool: the X display's own keyboard and mouse) started from a test under
// Wine. Every test program starts them through here and nowhere else.
//
// Wine starts a Unix program outside the Windows world: CreateProcess reports success but
// writes nothing into PROCESS_INFORMATION, so its handles and ids keep whatever the caller
// left there. Closing those closes one of the caller's own handles (Wine ignores a handle's
// two low bits; a test lost its thread's desktop that way). Here the structure starts zeroed
// and is never read, waited on or closed. The program's end is learned instead from a file
// its shell writes when it is done, waited for with a bound.
#pragma once

#include <windows.h>

#include <string>

#include "WaitFor.h"

namespace suite::test {

namespace unix_program_detail {

inline bool Start(const std::wstring& shellCommand)
{
    // The whole command is one argument of sh -c: it must not end that argument early.
    if (shellCommand.find(L'"') != std::wstring::npos)
        return false;
    std::wstring commandLine = L"sh -c \"" + shellCommand + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION neverFilled{};
    return CreateProcessW(L"Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &neverFilled) != FALSE;
}

} // namespace unix_program_detail

// A file name under /tmp for one exchange with a Unix program, e.g. "suite-unix-program-...".
// Windows process ids are counted by each Wine server on its own, so the test programs of two
// prefixes running at once (two runs on one machine) often have the same ids, and /tmp is
// shared by all: the name also carries the moment this process first asked for one.
inline std::wstring UniqueTmpName(const wchar_t* kind, const wchar_t* extension)
{
    static const std::wstring processTag = [] {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        return std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(now.QuadPart);
    }();
    static LONG counter = 0;
    return std::wstring(L"suite-") + kind + L"-" + processTag + L"-" + std::to_wstring(InterlockedIncrement(&counter)) +
           extension;
}

// The first bytes (at most 31) of a small file that a Unix program wrote under Z:\tmp, read
// and then deleted; empty when there is none.
inline std::string TakeSmallFile(const std::wstring& windowsPath)
{
    char text[32] = {};
    DWORD read = 0;
    HANDLE file = CreateFileW(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE)
    {
        ReadFile(file, text, sizeof(text) - 1, &read, nullptr);
        CloseHandle(file);
    }
    DeleteFileW(windowsPath.c_str());
    return std::string(text, read);
}

// Starts a Unix command line (for example L"/usr/bin/xdotool mousemove 10 20") and returns
// at once; the caller waits for what it does. False when it could not be started.
inline bool StartUnixProgram(const std::wstring& commandLine)
{
    return unix_program_detail::Start(commandLine);
}

// Runs a Unix command line and waits until it has ended, at most `milliseconds`, handling this
// thread's messages meanwhile (the program may act on a window of this thread). True when it
// ended in time with exit code 0.
inline bool RunUnixProgram(const std::wstring& commandLine, DWORD milliseconds = 10000)
{
    const std::wstring name = UniqueTmpName(L"unix-program", L".done");
    const std::wstring windowsPath = L"Z:\\tmp\\" + name;
    DeleteFileW(windowsPath.c_str());
    // The exit code goes into a file beside, renamed into place, so a half-written file is never read.
    // The command runs in a subshell: an `exit` in it ends only the command, not the shell that
    // writes the file.
    const std::wstring unixPath = L"/tmp/" + name;
    if (!unix_program_detail::Start(L"(" + commandLine + L"); echo $? > " + unixPath + L".part; mv -f " + unixPath +
                                    L".part " + unixPath))
        return false;
    if (!WaitPumpingFor([&] { return GetFileAttributesW(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES; },
                        milliseconds))
        return false;
    const std::string code = TakeSmallFile(windowsPath);
    return code == "0\n" || code == "0";
}

} // namespace suite::test
