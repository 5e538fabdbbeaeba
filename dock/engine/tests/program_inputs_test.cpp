// The dock program end to end with inputs a user can end up with: an options file damaged
// into enormous sizes, and an item whose name is 200,000 characters long. Tolvane.exe runs
// from a copy of the program folder (without hooks, "-debug"); the dock must show its
// window, stay light and answer, and give the files back whole.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DockProgramRun.h"
#include "ProcessWindow.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

std::wstring ReadUtf16File(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string raw = bytes.str();
    std::wstring text;
    for (size_t i = 2; i + 1 < raw.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(raw[i]) | static_cast<unsigned char>(raw[i + 1]) << 8);
    return text;
}

// The dock's file form: FF FE, then UTF-16LE code units.
void WriteUtf16File(const fs::path& path, const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Replaces the line "key = old" by "key = value"; false when the file lacks it.
bool SetValue(std::wstring& file, const std::wstring& key, const std::wstring& oldValue, const std::wstring& value)
{
    const std::wstring from = L"\n" + key + L" = " + oldValue + L"\n";
    const size_t at = file.find(from);
    if (at == std::wstring::npos)
        return false;
    file.replace(at, from.size(), L"\n" + key + L" = " + value + L"\n");
    return true;
}

class DockProgramInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::path(temporary.Path()) / "Tolvane";
        fs::copy(fs::path(DOCK_FOLDER), root, fs::copy_options::recursive);
        SetCursorPos(100, 100);
    }

    void TearDown() override
    {
        if (process.hProcess != nullptr) {
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, 5000);
            CloseHandle(process.hProcess);
        }
        SetCursorPos(100, 100);
    }

    // Starts the dock and waits up to 20 s for its window.
    HWND Start()
    {
        std::wstring commandLine = L"\"" + (root / "Tolvane.exe").wstring() + L"\" -debug";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, L"C:\\windows", &startup,
                            &process))
            return nullptr;
        CloseHandle(process.hThread);
        HWND dock = nullptr;
        for (int i = 0; i < 400 && !dock; ++i) {
            dock = tolvane::test::FindProcessWindow(process.dwProcessId, L"ZTDockClass");
            if (!dock)
                Sleep(50);
        }
        return dock;
    }

    SIZE_T WorkingSet() const
    {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof(counters);
        GetProcessMemoryInfo(process.hProcess, &counters, sizeof(counters));
        return counters.WorkingSetSize;
    }

    // Ends the session the way Windows does; true when the program then exits.
    bool EndSession(HWND dock)
    {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_BLOCK, 15000, &answer);
        if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0)
            return false;
        CloseHandle(process.hProcess);
        process.hProcess = nullptr;
        return answer == 1;
    }

    tolvane::test::TempFolder temporary;
    fs::path root;
    PROCESS_INFORMATION process = {};
};

TEST_F(DockProgramInputs, EnormousSizesInTheOptionsFileAreHeldToWhatTheSettingsOffer)
{
    std::wstring conf = ReadUtf16File(root / "Tolvane.conf");
    ASSERT_TRUE(SetValue(conf, L"magnifySize", L"64", L"100000"));
    ASSERT_TRUE(SetValue(conf, L"smallSize", L"32", L"50000"));
    ASSERT_TRUE(SetValue(conf, L"itemsMagnify", L"7", L"100000"));
    WriteUtf16File(root / "Tolvane.conf", conf);

    HWND dock = Start();
    ASSERT_NE(dock, nullptr) << "the dock shows its window";
    ASSERT_TRUE(tolvane::test::WaitFor([&] { return tolvane::test::DockState(dock) == 0; })) << "slid in";
    RECT rect{};
    GetWindowRect(dock, &rect);
    EXPECT_LE(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN) * 2);
    EXPECT_LE(rect.bottom - rect.top, 1024);
    EXPECT_LT(WorkingSet(), SIZE_T(512) << 20) << "it stays light";
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(dock, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &answer)) << "it answers";
    ASSERT_TRUE(EndSession(dock));

    const std::wstring saved = ReadUtf16File(root / "Tolvane.conf");
    EXPECT_NE(saved.find(L"\nmagnifySize = 256\n"), std::wstring::npos);
    EXPECT_NE(saved.find(L"\nsmallSize = 256\n"), std::wstring::npos);
    EXPECT_NE(saved.find(L"\nitemsMagnify = 11\n"), std::wstring::npos);
}

TEST_F(DockProgramInputs, HoveringAnItemWithAHugeNameShowsAShortCaptionAndKeepsTheName)
{
    const std::wstring name(200000, L'N');
    WriteUtf16File(root / "itemlist.conf", L"[ZTDockItem]\ntype = shortcut\nname = " + name +
                                               L"\nicon = icons/notepad.png\nlink = %SystemRoot%\\notepad.exe\n"
                                               L"show = normal\n\n[ZTDockItem]\ntype = separator\nshow = normal\n\n");
    HWND dock = Start();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(tolvane::test::WaitFor([&] { return tolvane::test::DockState(dock) == 0; })) << "slid in";
    RECT rect{};
    GetWindowRect(dock, &rect);

    // The pointer moves onto the row from the left, as a hand would, until a caption shows.
    HWND caption = nullptr;
    for (int x = rect.left; x < rect.right && !caption; x += 4) {
        SetCursorPos(x, rect.bottom - 12);
        Sleep(40);
        HWND label = tolvane::test::FindProcessWindow(process.dwProcessId, L"ZTDockTextClass");
        if (label && IsWindowVisible(label))
            caption = label;
    }
    for (int i = 0; i < 100 && !caption; ++i) {
        Sleep(100);
        HWND label = tolvane::test::FindProcessWindow(process.dwProcessId, L"ZTDockTextClass");
        if (label && IsWindowVisible(label))
            caption = label;
    }
    ASSERT_NE(caption, nullptr) << "the caption shows";
    RECT captionRect{};
    GetWindowRect(caption, &captionRect);
    EXPECT_GT(captionRect.right - captionRect.left, 100);
    EXPECT_LT(captionRect.right - captionRect.left, GetSystemMetrics(SM_CXSCREEN));
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(dock, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer)) << "the dock answers";
    EXPECT_LT(WorkingSet(), SIZE_T(256) << 20);
    SetCursorPos(100, 100);
    ASSERT_TRUE(EndSession(dock));

    EXPECT_NE(ReadUtf16File(root / "itemlist.conf").find(L"\nname = " + name + L"\n"), std::wstring::npos)
        << "the item list keeps the whole name";
}

} // namespace
