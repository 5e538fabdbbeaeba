// The owners that tests hold what they start and make through: a started program ends with
// the scope that started it, and a temporary folder goes with everything in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FileBytes.h"
#include "OwnedHandle.h"
#include "StartedProgram.h"
#include "TempFolder.h"

namespace {

using suite::test::OwnedHandle;
using suite::test::StartedProgram;

std::wstring SystemProgram(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\" + name;
}

TEST(StartedProgram, AProgramStillRunningEndsWithTheScope)
{
    // Declared outside the inner scope so that this second handle outlives the StartedProgram,
    // whose destructor closes its own; the open handle keeps the process object there to be waited
    // on.
    std::unique_ptr<OwnedHandle> watch;
    {
        StartedProgram notepad(SystemProgram(L"notepad.exe"));
        ASSERT_TRUE(notepad.Started());
        watch = std::make_unique<OwnedHandle>(OpenProcess(SYNCHRONIZE, FALSE, notepad.Id()));
        ASSERT_TRUE(*watch);
        // Window waits up to 15 seconds, so Notepad is up by the end of the scope and End has to
        // terminate it.
        ASSERT_NE(notepad.Window(L"Notepad"), nullptr) << "its window is found by its class";
        EXPECT_EQ(notepad.ExitCode(), static_cast<DWORD>(STILL_ACTIVE));
    }
    // A zero wait is enough: End has already waited up to 5 seconds for the process after
    // terminating it.
    EXPECT_EQ(WaitForSingleObject(watch->Get(), 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "ended with the scope";
}

TEST(StartedProgram, AProgramThatEndsByItselfTellsItsExitCode)
{
    // Ended comes before ExitCode, which would give STILL_ACTIVE while the shell still runs.
    StartedProgram shell(SystemProgram(L"cmd.exe"), std::wstring(), L"/c exit 3");
    ASSERT_TRUE(shell.Ended(15000));
    EXPECT_EQ(shell.ExitCode(), 3u);
    EXPECT_EQ(shell.StartError(), 0u);

    StartedProgram byName(StartedProgram::Command{L"cmd.exe /c exit 4"});
    ASSERT_TRUE(byName.Ended(15000)) << "found in the system folder by its name";
    EXPECT_EQ(byName.ExitCode(), 4u);

    // The refused start leaves the process handle null, so Ended and Window below answer at once
    // without waiting.
    StartedProgram missing(L"C:\\no\\such\\program.exe");
    EXPECT_FALSE(missing.Started());
    EXPECT_NE(missing.StartError(), 0u) << "the system's reason is kept";
    EXPECT_FALSE(missing.Ended(0));
    EXPECT_EQ(missing.Window(L"Notepad", 0), nullptr);
}

TEST(TempFolder, GoesWithEverythingInItReadOnlyFilesIncluded)
{
    std::wstring path;
    {
        const suite::test::TempFolder folder(L"test-support");
        path = folder.Path();
        ASSERT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
        // The same name in the same process still gives another path, because the serial at its
        // end goes up with each try.
        const suite::test::TempFolder second(L"test-support");
        EXPECT_NE(second.Path(), path) << "each folder is the scope's own";
        ASSERT_TRUE(CreateDirectoryW((folder / L"inner").c_str(), nullptr));
        ASSERT_TRUE(suite::test::WriteBytes(folder / L"inner\\kept.txt", "bytes"));
        // DeleteFileW refuses a read-only file, so this passes only because RemoveTree resets the
        // attributes first.
        ASSERT_TRUE(SetFileAttributesW((folder / L"inner\\kept.txt").c_str(), FILE_ATTRIBUTE_READONLY));
        EXPECT_EQ(suite::test::ReadBytes(folder / L"inner\\kept.txt"), "bytes");
    }
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The names the system removes at its next start, in the form the registry keeps them.
std::wstring PendingRemovals()
{
    wchar_t names[32768] = {};
    // The size is in bytes and keeps one character back; the result is built by length, so the
    // zeros between the names stay in it.
    DWORD size = sizeof(names) - sizeof(wchar_t);
    RegGetValueW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Session Manager",
                 L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr, names, &size);
    return std::wstring(names, size / sizeof(wchar_t));
}

TEST(TempFolder, WhatIsStillHeldIsLeftToTheSystemsNextStart)
{
    std::wstring path;
    std::unique_ptr<OwnedHandle> held;
    {
        const suite::test::TempFolder folder(L"test-support-held");
        path = folder.Path();
        ASSERT_TRUE(suite::test::WriteBytes(folder / L"loaded.dll", "bytes"));
        // Without FILE_SHARE_DELETE this handle makes DeleteFileW fail, so RemoveTree queues the
        // file, and then the folder, which is not empty.
        held = std::make_unique<OwnedHandle>(CreateFileW((folder / L"loaded.dll").c_str(), GENERIC_READ,
                                                         FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(*held);
    }
    const std::wstring pending = PendingRemovals();
    EXPECT_NE(pending.find(path + L"\\loaded.dll"), std::wstring::npos) << "the file held open";
    // The closing zero makes this match the folder's own entry, not the start of the file's longer
    // path.
    EXPECT_NE(pending.find(path + std::wstring(1, L'\0')), std::wstring::npos) << "its folder";
    held.reset();
    suite::test::RemoveTree(path);
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(FileBytes, SettingsFileTextRoundTrips)
{
    const std::wstring text = L"[Section]\nname = M\u00FCnchen \u20AC\n";
    // The length is given because the bytes contain zeros: two for the mark and two for each
    // character make 6. The literal is split so that the A is not read as another hex digit of
    // \xFE.
    EXPECT_EQ(suite::test::Utf16Le(L"A\u00FC"), std::string("\xFF\xFE" "A\0\xFC\0", 6));
    EXPECT_EQ(suite::test::Utf16Le(L"A", false), std::string("A\0", 2));
    EXPECT_EQ(suite::test::FromUtf16Le(suite::test::Utf16Le(text)), text) << "with the mark";
    EXPECT_EQ(suite::test::FromUtf16Le(suite::test::Utf16Le(text, false)), text) << "without it";
    EXPECT_EQ(suite::test::FromUtf16Le(std::string("\xFF\xFE" "A\0B", 5)), L"A") << "an odd last byte";
    EXPECT_EQ(suite::test::ReadBytes(L"C:\\no\\such\\file.txt"), "");
}

} // namespace
