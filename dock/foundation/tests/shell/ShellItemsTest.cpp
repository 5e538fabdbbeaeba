// Shortcuts and shell names on real files in a temporary folder.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "foundation/ShellItems.h"

TEST(Shortcuts, CreateAndResolveRoundTrip)
{
    const suite::test::TempFolder folder(L"foundation-links");
    const std::wstring target = folder / L"target.txt";
    HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                              nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Opened with share mode 0, so the handle must go before other code opens the target.
    CloseHandle(file);
    const std::wstring link = folder / L"target.lnk";

    ASSERT_EQ(CreateShortcut(target.c_str(), link.c_str(), L"A test link", folder.Path().c_str()),
              S_OK);
    // The arguments start non-empty, so finding them empty later proves that the call overwrote
    // them.
    CString resolvedTarget, workingFolder, arguments(L"unchanged?");
    ASSERT_EQ(ResolveShortcut(link.c_str(), resolvedTarget, workingFolder, arguments), S_OK);
    EXPECT_EQ(_wcsicmp(resolvedTarget, target.c_str()), 0) << resolvedTarget.GetString();
    EXPECT_EQ(_wcsicmp(workingFolder, folder.Path().c_str()), 0) << workingFolder.GetString();
    EXPECT_TRUE(arguments.IsEmpty());

    CString untouched(L"keep");
    EXPECT_TRUE(FAILED(ResolveShortcut((folder / L"missing.lnk").c_str(), untouched,
                                       workingFolder, arguments)));
    EXPECT_EQ(std::wstring(untouched), L"keep");
}

TEST(ShellNames, ParsingAndDisplayNames)
{
    // A non-null marker, never dereferenced: the null check below can pass only if a failing call
    // cleared it.
    LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(1);
    EXPECT_EQ(ParsePathToPidl(nullptr, &list), E_ACCESSDENIED);
    EXPECT_EQ(ParsePathToPidl(L"C:\\no\\such\\place.txt", &list), E_ABORT);
    EXPECT_EQ(list, nullptr);

    wchar_t windowsFolder[MAX_PATH] = {};
    GetWindowsDirectoryW(windowsFolder, MAX_PATH);
    // With C:\windows the input becomes C:/windows, yet the parsing name must come back with
    // backslashes.
    std::wstring forward = windowsFolder;
    for (wchar_t& c : forward) {
        if (c == L'\\')
            c = L'/';
    }
    ASSERT_EQ(ParsePathToPidl(forward.c_str(), &list), S_OK);
    wchar_t name[ShellNameLength];
    EXPECT_EQ(GetParsingNameOfPidl(list, name), S_OK);
    EXPECT_EQ(_wcsicmp(name, windowsFolder), 0) << name;
    // The caller owns the parsed list and frees it with the COM task allocator.
    CoTaskMemFree(list);

    EXPECT_EQ(GetDisplayNameOfPath(windowsFolder, name), S_OK);
    EXPECT_NE(name[0], L'\0');

    // A path that does not parse fails and leaves an empty name, never stale text.
    wmemset(name, L'#', ShellNameLength);
    EXPECT_TRUE(FAILED(GetDisplayNameOfPath(L"C:\\no\\such\\place.txt", name)));
    EXPECT_EQ(name[0], L'\0');
}

TEST(ShellNames, UIObjectOfAFile)
{
    wchar_t notepad[MAX_PATH] = {};
    GetWindowsDirectoryW(notepad, MAX_PATH);
    wcscat(notepad, L"\\notepad.exe");
    IExtractIconW* extractor = nullptr;
    ASSERT_EQ(GetShellUIObject(nullptr, notepad, IID_IExtractIconW,
                               reinterpret_cast<void**>(&extractor)),
              S_OK);
    ASSERT_NE(extractor, nullptr);
    extractor->Release();

    // Again a marker, showing that failure nulls the output instead of leaving an unusable
    // pointer.
    extractor = reinterpret_cast<IExtractIconW*>(1);
    EXPECT_TRUE(FAILED(GetShellUIObject(nullptr, L"C:\\no\\such\\file.exe", IID_IExtractIconW,
                                        reinterpret_cast<void**>(&extractor))));
    EXPECT_EQ(extractor, nullptr);
}
