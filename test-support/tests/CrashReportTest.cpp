// A test program that crashes must end at once with a report of where, as on a build machine
// nobody is there to close the system's crash dialog: the run would otherwise wait for it
// until its time-out and say nothing of the crash.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>

#include "FileBytes.h"
#include "OwnedHandle.h"
#include "TempFolder.h"

namespace {

using suite::test::OwnedHandle;

std::wstring ProgramBeside(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L'\\') + 1);
    return folder + name;
}

// Ends the debuggers the system started for the process: without the report set-up, one
// keeps its dialog open after the process has gone.
void EndDebuggersOf(DWORD processId)
{
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
        if (entry.th32ParentProcessID != processId)
            continue;
        const OwnedHandle debugger(OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID));
        if (debugger)
            TerminateProcess(debugger.Get(), 1);
    }
}

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

} // namespace

TEST(CrashReport, ACrashingProgramEndsWithAFailureAndABacktrace)
{
    const suite::test::TempFolder folder(L"crash-report");
    const std::wstring outputPath = folder / L"output.txt";
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    OwnedHandle output(CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                   CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(output);

    const std::wstring program = ProgramBeside(L"crash_on_purpose.exe");
    std::wstring command = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output.Get();
    startup.hStdError = output.Get();
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                               &started));
    const OwnedHandle process(started.hProcess);
    const OwnedHandle thread(started.hThread);

    // Generous: the crash handler reports within seconds, a dialog would wait for ever.
    const bool ended = WaitForSingleObject(process.Get(), 120000) == WAIT_OBJECT_0;
    if (!ended) {
        EndDebuggersOf(started.dwProcessId);
        TerminateProcess(process.Get(), 1);
    }
    ASSERT_TRUE(ended) << "the crash was left waiting for an answer";
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    EXPECT_NE(code, 0u);

    const std::string said = suite::test::ReadBytes(outputPath);
    EXPECT_NE(said.find("crashing on purpose"), std::string::npos) << said;
    if (UnderWine())
        EXPECT_NE(said.find("Backtrace:"), std::string::npos) << "where it crashed is in the log:\n" << said;
}
