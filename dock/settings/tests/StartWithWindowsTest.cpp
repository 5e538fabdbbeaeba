// Starting with Windows in the test prefix: removal of all four registrations, exactly one
// for each method and user, the Run value's quoting and the shortcut's fields.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "foundation/ShellItems.h"
#include "settings/StartWithWindows.h"

using settings::StartWithWindows;

namespace {

// Runs StartWithWindows against the real registry and startup folders and reads back what it left
// there. Registrations records which of the four places hold an entry, and Current fills it.
// RegisterEverywhere occupies all four places, so that a test can see Apply remove the old entries
// as well as add the new one. These entries outlive the process, so TearDown removes them after
// each test.
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Written with forward slashes on purpose of the checks: the Run command must come out with
// backslashes.
const CString kExePath = L"C:/Program Files/Tolvane/Tolvane.exe";
const CString kAppFolder = L"C:/Program Files/Tolvane/";

// The Run value under a root, or empty when there is none.
CString RunValue(HKEY root)
{
    wchar_t data[512] = {};
    // One character is held back, so the zeroed buffer stays terminated even if the stored data is
    // not: 1022 of 1024 bytes are offered.
    DWORD size = sizeof(data) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegGetValueW(root, kRunKey, L"Tolvane", RRF_RT_ANY, &type, data, &size) != ERROR_SUCCESS)
        return CString();
    return data;
}

bool Exists(const CString& path)
{
    return !path.IsEmpty() && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

struct Registrations
{
    // Current and the table of expected results fill these by position, so the order must stay the
    // same in all three places.
    bool userValue, machineValue, userLink, commonLink;
};

Registrations Current()
{
    // A Run value that exists but is empty counts as not registered.
    return {!RunValue(HKEY_CURRENT_USER).IsEmpty(), !RunValue(HKEY_LOCAL_MACHINE).IsEmpty(),
            Exists(StartWithWindows::StartupLink(StartWithWindows::CurrentUser)),
            Exists(StartWithWindows::StartupLink(StartWithWindows::AllUsers))};
}

class StartWithWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shell link objects are COM objects, so the thread needs COM before any shortcut is
        // written or read.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // The startup folders may not exist in a fresh prefix.
        for (int csidl : {CSIDL_STARTUP, CSIDL_COMMON_STARTUP}) {
            // The call is made for CSIDL_FLAG_CREATE, which creates the folder; the path it
            // returns is not used.
            wchar_t folder[MAX_PATH] = {};
            SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, 0, folder);
        }
    }
    void TearDown() override
    {
        sww.Apply(true, 0, 0);
        CoUninitialize();
    }
    // Every registration at once, as a user might have left them.
    void RegisterEverywhere()
    {
        // Apply leaves a single registration, so it can make only the first one. The other three
        // are written directly, or each call would remove the one before.
        sww.Apply(false, StartWithWindows::RunValue, StartWithWindows::CurrentUser);
        const CString command = StartWithWindows::RunCommand(kExePath);
        // REG_SZ data includes the terminator: the quoted command has 38 characters, which gives
        // 39 * 2 = 78 bytes.
        const DWORD bytes = (command.GetLength() + 1) * sizeof(wchar_t);
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, L"Tolvane", REG_SZ, command.GetString(), bytes);
        for (auto user : {StartWithWindows::CurrentUser, StartWithWindows::AllUsers})
            CreateShortcut(kExePath, StartWithWindows::StartupLink(user), L"Tolvane", kAppFolder);
        const Registrations all = Current();
        ASSERT_TRUE(all.userValue && all.machineValue && all.userLink && all.commonLink);
    }

    StartWithWindows sww{kExePath, kAppFolder};
};

TEST_F(StartWithWindowsTest, RunCommandIsQuotedWithBackslashes)
{
    EXPECT_STREQ(StartWithWindows::RunCommand(kExePath),
                 L"\"C:\\Program Files\\Tolvane\\Tolvane.exe\"");
}

TEST_F(StartWithWindowsTest, RemoveOnlyClearsAllFourWhateverExisted)
{
    RegisterEverywhere();
    // The first argument asks for removal only, so the method and user that follow must not leave
    // the common shortcut behind.
    sww.Apply(true, StartWithWindows::StartupShortcut, StartWithWindows::AllUsers);
    const Registrations left = Current();
    EXPECT_FALSE(left.userValue);
    EXPECT_FALSE(left.machineValue);
    EXPECT_FALSE(left.userLink);
    EXPECT_FALSE(left.commonLink);
}

TEST_F(StartWithWindowsTest, EachMethodAndUserLeavesExactlyOneRegistration)
{
    struct Row
    {
        int method, user;
        Registrations expected;
    };
    // In the last two rows the user or the method is 2, for which nothing may be registered, while
    // the four old entries must still go.
    const Row rows[] = {
        {StartWithWindows::RunValue, StartWithWindows::CurrentUser, {true, false, false, false}},
        {StartWithWindows::RunValue, StartWithWindows::AllUsers, {false, true, false, false}},
        {StartWithWindows::StartupShortcut, StartWithWindows::CurrentUser, {false, false, true, false}},
        {StartWithWindows::StartupShortcut, StartWithWindows::AllUsers, {false, false, false, true}},
        {StartWithWindows::RunValue, 2, {false, false, false, false}},
        {2, StartWithWindows::CurrentUser, {false, false, false, false}},
    };
    for (const Row& row : rows) {
        // Filled again for each row, because the previous Apply left at most one entry.
        RegisterEverywhere();
        sww.Apply(false, row.method, row.user);
        const Registrations got = Current();
        EXPECT_EQ(got.userValue, row.expected.userValue) << row.method << "," << row.user;
        EXPECT_EQ(got.machineValue, row.expected.machineValue) << row.method << "," << row.user;
        EXPECT_EQ(got.userLink, row.expected.userLink) << row.method << "," << row.user;
        EXPECT_EQ(got.commonLink, row.expected.commonLink) << row.method << "," << row.user;
    }
}

TEST_F(StartWithWindowsTest, RunValueAndLinkHoldTheProgram)
{
    sww.Apply(false, StartWithWindows::RunValue, StartWithWindows::AllUsers);
    EXPECT_STREQ(RunValue(HKEY_LOCAL_MACHINE), L"\"C:\\Program Files\\Tolvane\\Tolvane.exe\"");

    sww.Apply(false, StartWithWindows::StartupShortcut, StartWithWindows::CurrentUser);
    IShellLinkW* link = nullptr;
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                              IID_IShellLinkW, reinterpret_cast<void**>(&link)));
    // The same object has two interfaces: IPersistFile loads the shortcut file, and IShellLinkW
    // then gives its fields.
    IPersistFile* file = nullptr;
    ASSERT_HRESULT_SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    ASSERT_HRESULT_SUCCEEDED(
        file->Load(StartWithWindows::StartupLink(StartWithWindows::CurrentUser), STGM_READ));
    wchar_t text[MAX_PATH] = {};
    link->GetDescription(text, MAX_PATH);
    EXPECT_STREQ(text, L"Tolvane");
    link->GetWorkingDirectory(text, MAX_PATH);
    // Unlike the Run command, the working directory keeps the forward slashes it was given.
    EXPECT_STREQ(text, kAppFolder.GetString());
    // Each interface pointer holds its own reference, so both are released.
    file->Release();
    link->Release();
}

} // namespace
