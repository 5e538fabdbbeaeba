// Pure path and text helpers: the browser command cut, NT path conversion, suffix tests
// and item ID list arithmetic on synthetic lists.
#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

#include "foundation/ShellItems.h"
#include "foundation/ShellLaunch.h"
#include "foundation/ShellPaths.h"

// Feeds path, command and item list helpers with inputs whose results can be worked out by hand,
// mostly from tables that print the failing input. Where a result depends on the machine, the
// tests ask the system for its Windows folder or check only the form of the answer. The item list
// test builds raw bytes with MakeList, views them through AsList and compares the joined lists
// byte for byte.
TEST(BrowserCommand, CutsProgramOutOfTheCommand)
{
    struct Case {
        const wchar_t* command;
        const wchar_t* program;
    };
    // An empty command and an empty pair of quotes both fall back to iexplore.exe, so the result
    // is not empty for either.
    const Case cases[] = {
        // Wine's registered command.
        {L"\"C:\\windows\\system32\\winebrowser.exe\" -nohome \"%1\"",
         L"C:\\windows\\system32\\winebrowser.exe"},
        {L"\"C:\\Program Files\\Web\\browser.exe\" -- \"%1\"",
         L"C:\\Program Files\\Web\\browser.exe"},
        // Unquoted path with blanks: cut at the first blank after the last '\'.
        {L"C:\\Program Files\\Web Browser\\browser.exe -url %1",
         L"C:\\Program Files\\Web Browser\\browser.exe"},
        {L"browser.exe %1", L"browser.exe"},
        {L"\\browser.exe %1", L"\\browser.exe %1"}, // '\' first: nothing cut
        {L"", L"iexplore.exe"},
        {L"\"\"", L"iexplore.exe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutBrowserCommand(c.command), std::wstring(c.program)) << c.command;
}

TEST(BrowserCommand, ReadsTheRegisteredBrowser)
{
    // Wine registers winebrowser; the command is only read here, never run.
    std::wstring program = GetBrowserCommand();
    EXPECT_FALSE(program.empty());
    // A quote left in the result would mean the registered command was not cut.
    EXPECT_EQ(program.find(L'"'), std::wstring::npos);
    EXPECT_EQ(GetBrowserCommand(), GetBrowserCommand());
}

TEST(ShellPaths, NormalizeNtPath)
{
    wchar_t windowsFolder[MAX_PATH] = {};
    GetWindowsDirectoryW(windowsFolder, MAX_PATH);
    struct Case {
        const wchar_t* path;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"\\SystemRoot\\system32\\x.exe", std::wstring(windowsFolder) + L"\\system32\\x.exe"},
        {L"\\??\\C:\\tools\\y.exe", L"C:\\tools\\y.exe"},
        {L"C:\\tools\\z.exe", L"C:\\tools\\z.exe"},
        {L"\\SystemRootX\\a", L"\\SystemRootX\\a"},
        {L"\\??", L"\\??"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        // The path is rewritten in place, so each case gets its own CString.
        CString path(c.path);
        NormalizeNtPath(path);
        EXPECT_EQ(std::wstring(path), c.expected) << c.path;
    }
}

TEST(ShellPaths, EndsWithNoCase)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* suffix;
        bool expected;
    };
    // The text must be strictly longer than the suffix: "x" with an empty suffix passes (1 > 0),
    // while empty with empty does not (0 > 0).
    const Case cases[] = {
        {L"picture.ICO", L".ico", true},
        {L"picture.ico", L".ICO", true},
        {L".ico", L".ico", false}, // the suffix must be shorter
        {L"ico", L".ico", false},
        {L"picture.png", L".ico", false},
        {L"x", L"", true},
        {L"", L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndsWithNoCase(c.text, c.suffix), c.expected) << c.text << " " << c.suffix;
}

TEST(ShellPaths, IsPathFound)
{
    wchar_t windowsFolder[MAX_PATH] = {};
    GetWindowsDirectoryW(windowsFolder, MAX_PATH);
    // Folders count as found, just as files do.
    EXPECT_TRUE(IsPathFound(windowsFolder));
    EXPECT_TRUE(IsPathFound((std::wstring(windowsFolder) + L"\\notepad.exe").c_str()));
    EXPECT_FALSE(IsPathFound(L"C:\\no\\such\\file.txt"));
    EXPECT_FALSE(IsPathFound(L""));
    EXPECT_FALSE(IsPathFound(nullptr));
}

namespace {

// A list of items of the given payload sizes, each item filled with its index.
std::vector<BYTE> MakeList(const std::vector<int>& payloads)
{
    // Each item opens with a 16-bit size, low byte first, that includes its own two bytes; a zero
    // size ends the list. Payloads {3, 5} give 05 00 01 01 01, 07 00 02 02 02 02 02, 00 00.
    std::vector<BYTE> bytes;
    for (size_t i = 0; i < payloads.size(); ++i) {
        // The sum must fit 16 bits, so a payload may have at most 65533 bytes.
        const USHORT size = static_cast<USHORT>(payloads[i] + 2);
        bytes.push_back(static_cast<BYTE>(size));
        bytes.push_back(static_cast<BYTE>(size >> 8));
        bytes.insert(bytes.end(), payloads[i], static_cast<BYTE>(i + 1));
    }
    // Without payloads this terminator is the whole list.
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// Only a view: the pointer holds while the vector lives and is not resized.
LPCITEMIDLIST AsList(const std::vector<BYTE>& bytes)
{
    return reinterpret_cast<LPCITEMIDLIST>(bytes.data());
}

} // namespace

TEST(ItemLists, SizeAndConcatenation)
{
    const std::vector<BYTE> first = MakeList({3, 5});
    const std::vector<BYTE> second = MakeList({4});
    const std::vector<BYTE> empty = MakeList({});
    // A null list has size 0, but an empty one still counts its two terminator bytes.
    EXPECT_EQ(GetPidlSize(nullptr), 0);
    EXPECT_EQ(GetPidlSize(AsList(empty)), 2);
    EXPECT_EQ(GetPidlSize(AsList(first)), 5 + 7 + 2);

    IMalloc* allocator = nullptr;
    ASSERT_EQ(CoGetMalloc(1, &allocator), S_OK);

    // The null cases differ: a null first list gives null, while a null second list gives a copy
    // of the first.
    EXPECT_EQ(ConcatPidls(nullptr, AsList(second), allocator), nullptr);

    LPITEMIDLIST alone = ConcatPidls(AsList(first), nullptr, allocator);
    ASSERT_NE(alone, nullptr);
    // The length is read from the result itself, so a missing or misplaced terminator also shows
    // up.
    const BYTE* aloneBytes = reinterpret_cast<const BYTE*>(alone);
    EXPECT_EQ(std::vector<BYTE>(aloneBytes, aloneBytes + GetPidlSize(alone)), first);
    allocator->Free(alone);

    LPITEMIDLIST joined = ConcatPidls(AsList(first), AsList(second), allocator);
    ASSERT_NE(joined, nullptr);
    const BYTE* joinedBytes = reinterpret_cast<const BYTE*>(joined);
    // The first list loses its terminator, which would otherwise end the joined list early: 14 - 2
    // + 8 = 20 bytes.
    std::vector<BYTE> expected(first.begin(), first.end() - 2);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(std::vector<BYTE>(joinedBytes, joinedBytes + GetPidlSize(joined)), expected);
    allocator->Free(joined);
    // Released last, because both results had to be freed through this allocator.
    allocator->Release();
}
