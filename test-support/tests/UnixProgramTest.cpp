// Starting Unix programs from a Windows test program under Wine: a run returns only once the
// program has ended, says whether it succeeded, and leaves the caller's own handles alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "UnixProgram.h"
#include "WaitFor.h"

namespace {

using suite::test::RunUnixProgram;
using suite::test::StartUnixProgram;

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring Name(const wchar_t* what)
{
    return suite::test::UniqueTmpName(L"unix-program-test", what);
}

// The name of this thread's desktop, read through its handle: empty once the handle is gone.
std::wstring ThreadDesktopName()
{
    wchar_t name[256] = {};
    DWORD needed = 0;
    if (!GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name, sizeof(name), &needed))
        return std::wstring();
    return name;
}

} // namespace

TEST(UnixProgram, ARunReturnsOnceTheProgramHasEnded)
{
    const std::wstring name = Name(L"late");
    DeleteFileW((L"Z:\\tmp\\" + name).c_str());
    // The file appears only after a pause: a start that does not wait would not see it.
    ASSERT_TRUE(RunUnixProgram(L"sleep 1; touch /tmp/" + name));
    EXPECT_TRUE(Exists(L"Z:\\tmp\\" + name));
    DeleteFileW((L"Z:\\tmp\\" + name).c_str());
}

TEST(UnixProgram, ARunSaysWhetherTheProgramSucceeded)
{
    struct Case {
        const wchar_t* command;
        bool succeeds;
    };
    const Case cases[] = {
        {L"true", true},
        {L"false", false},
        {L"exit 3", false},
        {L"exit 0", true},
        {L"/usr/bin/no-such-program-here", false},
        {L"echo \"quoted\"", false}, // would end the shell's argument early: refused
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunUnixProgram(c.command), c.succeeds) << std::string(c.command, c.command + wcslen(c.command));
}

TEST(UnixProgram, ARunThatOutlastsItsBoundFails)
{
    EXPECT_FALSE(RunUnixProgram(L"sleep 3", 500));
}

TEST(UnixProgram, StartsLeaveTheCallersHandlesAlone)
{
    // Wine fills nothing in for a Unix program: a helper that closed what it got back closed
    // handles of this process, among them this thread's desktop.
    const std::wstring desktop = ThreadDesktopName();
    ASSERT_FALSE(desktop.empty());
    const std::wstring name = Name(L"started");
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(StartUnixProgram(L"true"));
    ASSERT_TRUE(StartUnixProgram(L"touch /tmp/" + name));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(RunUnixProgram(L"true"));
    EXPECT_EQ(ThreadDesktopName(), desktop);
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr) << "window calls still work";
    DestroyWindow(window);
    // A started program runs on by itself.
    EXPECT_TRUE(suite::test::WaitFor([&] { return Exists(L"Z:\\tmp\\" + name); }, 10000));
    DeleteFileW((L"Z:\\tmp\\" + name).c_str());
}
