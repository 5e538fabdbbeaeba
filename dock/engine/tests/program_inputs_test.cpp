// The dock program end to end with inputs a user can end up with: an options file damaged
// into enormous sizes, and an item whose name is 200,000 characters long. Tolvane.exe runs
// from a copy of the program folder (without hooks, "-debug"); the dock must show its
// window, stay light and answer, and give the files back whole.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DockProgramRun.h"
#include "FileBytes.h"
#include "TestFiles.h"

namespace fs = std::filesystem;
using suite::test::StartedProgram;

namespace {

std::wstring ReadUtf16File(const fs::path& path)
{
    return suite::test::FromUtf16Le(suite::test::ReadBytes(path.wstring()));
}

bool WriteUtf16File(const fs::path& path, const std::wstring& text)
{
    return suite::test::WriteBytes(path.wstring(), suite::test::Utf16Le(text));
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

    void TearDown() override { SetCursorPos(100, 100); }

    // Starts the dock and waits up to 20 s for its window.
    HWND Start()
    {
        // Started from another current folder: the dock finds its files by its own path.
        program = std::make_unique<StartedProgram>((root / "Tolvane.exe").wstring(), L"C:\\windows", L"-debug");
        return program->Window(L"ZTDockClass", 20000);
    }

    SIZE_T WorkingSet() const
    {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof(counters);
        GetProcessMemoryInfo(program->Process(), &counters, sizeof(counters));
        return counters.WorkingSetSize;
    }

    tolvane::test::TempFolder temporary;
    fs::path root;
    std::unique_ptr<StartedProgram> program;
};

TEST_F(DockProgramInputs, EnormousSizesInTheOptionsFileAreHeldToWhatTheSettingsOffer)
{
    std::wstring conf = ReadUtf16File(root / "Tolvane.conf");
    ASSERT_TRUE(SetValue(conf, L"magnifySize", L"64", L"100000"));
    ASSERT_TRUE(SetValue(conf, L"smallSize", L"32", L"50000"));
    ASSERT_TRUE(SetValue(conf, L"itemsMagnify", L"7", L"100000"));
    ASSERT_TRUE(WriteUtf16File(root / "Tolvane.conf", conf));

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
    ASSERT_TRUE(tolvane::test::EndDockSession(dock, *program));

    const std::wstring saved = ReadUtf16File(root / "Tolvane.conf");
    EXPECT_NE(saved.find(L"\nmagnifySize = 256\n"), std::wstring::npos);
    EXPECT_NE(saved.find(L"\nsmallSize = 256\n"), std::wstring::npos);
    EXPECT_NE(saved.find(L"\nitemsMagnify = 11\n"), std::wstring::npos);
}

TEST_F(DockProgramInputs, HoveringAnItemWithAHugeNameShowsAShortCaptionAndKeepsTheName)
{
    const std::wstring name(200000, L'N');
    ASSERT_TRUE(WriteUtf16File(root / "itemlist.conf", L"[ZTDockItem]\ntype = shortcut\nname = " + name +
                                               L"\nicon = icons/notepad.png\nlink = %SystemRoot%\\notepad.exe\n"
                                               L"show = normal\n\n[ZTDockItem]\ntype = separator\nshow = normal\n\n"));
    HWND dock = Start();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(tolvane::test::WaitFor([&] { return tolvane::test::DockState(dock) == 0; })) << "slid in";
    RECT rect{};
    GetWindowRect(dock, &rect);

    // The pointer moves onto the row from the left, as a hand would, until a caption shows.
    HWND caption = nullptr;
    auto captionShows = [&] {
        HWND label = program->Window(L"ZTDockTextClass", 0);
        if (label && IsWindowVisible(label))
            caption = label;
        return caption != nullptr;
    };
    for (int x = rect.left; x < rect.right && !captionShows(); x += 4) {
        SetCursorPos(x, rect.bottom - 12);
        Sleep(40);
    }
    tolvane::test::WaitFor(captionShows, 10000);
    ASSERT_NE(caption, nullptr) << "the caption shows";
    RECT captionRect{};
    GetWindowRect(caption, &captionRect);
    EXPECT_GT(captionRect.right - captionRect.left, 100);
    EXPECT_LT(captionRect.right - captionRect.left, GetSystemMetrics(SM_CXSCREEN));
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(dock, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer)) << "the dock answers";
    EXPECT_LT(WorkingSet(), SIZE_T(256) << 20);
    SetCursorPos(100, 100);
    ASSERT_TRUE(tolvane::test::EndDockSession(dock, *program));

    EXPECT_NE(ReadUtf16File(root / "itemlist.conf").find(L"\nname = " + name + L"\n"), std::wstring::npos)
        << "the item list keeps the whole name";
}

} // namespace
