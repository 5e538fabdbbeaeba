// Vistrel.exe end to end under a temporary APPDATA: it starts hidden, the tray double-click
// opens the settings, closing them (minimize box or Escape) saves and gives the hotkeys
// back, a second copy answered "No" leaves one, the first start asks once, and the hotkey
// opens the miniature view.
#include "FixtureProcess.h"
#include "TempAppData.h"
#include "VistrelProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

int CountMainWindows()
{
    int count = 0;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"#32770", L"Vistrel Properties")) != nullptr)
        ++count;
    return count;
}

// Whether Ctrl+Shift+A is free for this process to take (then it is given back at once).
bool HotkeyIsFree()
{
    if (!RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_SHIFT, 'A'))
        return false;
    UnregisterHotKey(nullptr, 77);
    return true;
}

const char kSettings[] = "# marker\nnqhotkey=65:6\n";

} // namespace

TEST(Program, HiddenTraySettingsAndClosing)
{
    TempAppData appData;
    WriteFileBytes(appData.ConfigPath(), kSettings);
    Program program;
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(WaitFor([&] { return program.MainWindow() != nullptr; }, 10000));
    HWND main = program.MainWindow();
    Sleep(500);
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_TRUE(WaitFor([] { return !HotkeyIsFree(); })) << "the hotkey is registered";

    const struct
    {
        const char* how;
        UINT message;
        WPARAM wParam;
    } closers[] = {
        {"minimize box", WM_SYSCOMMAND, SC_MINIMIZE},
        {"Escape", WM_COMMAND, IDCANCEL},
        {"Close button", WM_COMMAND, IDOK},
    };
    for (const auto& closer : closers)
    {
        WriteFileBytes(appData.ConfigPath(), kSettings);
        PostMessageW(main, kTrayNotify, 129, WM_LBUTTONDBLCLK);
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; })) << closer.how;
        EXPECT_TRUE(HotkeyIsFree()) << "no hotkey while the settings are shown";
        PostMessageW(main, closer.message, closer.wParam, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(main); })) << closer.how;
        EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(appData.ConfigPath()).find("# marker") == std::string::npos; }))
            << closer.how << " saves";
        EXPECT_FALSE(HotkeyIsFree()) << closer.how << " gives the hotkey back";
    }
    PostMessageW(main, WM_COMMAND, kQuit, 0);
    EXPECT_TRUE(program.HasEnded(10000));
}

TEST(Program, SecondCopyAnsweredNoLeavesOne)
{
    TempAppData appData;
    WriteFileBytes(appData.ConfigPath(), kSettings);
    Program first;
    ASSERT_TRUE(WaitFor([&] { return first.MainWindow() != nullptr; }, 10000));
    Program second;
    HWND question = WaitForWindow(L"Vistrel is running");
    ASSERT_TRUE(question);
    PostMessageW(question, WM_COMMAND, IDNO, 0);
    EXPECT_TRUE(second.HasEnded(10000));
    EXPECT_EQ(CountMainWindows(), 1);
}

TEST(Program, FirstStartAsksOnce)
{
    TempAppData appData;
    {
        Program program;
        HWND question = WaitForWindow(L"Auto-start Vistrel?");
        ASSERT_TRUE(question);
        PostMessageW(question, WM_COMMAND, IDNO, 0);
        ASSERT_TRUE(WaitFor([&] { return program.MainWindow() != nullptr; }, 10000));
        EXPECT_FALSE(ReadFileBytes(appData.ConfigPath()).empty());
    }
    Program again;
    ASSERT_TRUE(WaitFor([&] { return again.MainWindow() != nullptr; }, 10000));
    EXPECT_EQ(FindWindowW(L"#32770", L"Auto-start Vistrel?"), nullptr);
}

TEST(Program, TheHotkeyOpensTheMiniatureViewAndEscClosesIt)
{
    TempAppData appData;
    WriteFileBytes(appData.ConfigPath(), kSettings);
    Program program;
    ASSERT_TRUE(WaitFor([&] { return program.MainWindow() != nullptr; }, 10000));
    FixtureProcess::Window spec;
    spec.rect = RECT{200, 150, 700, 500};
    FixtureProcess fixture(spec);
    ASSERT_NE(fixture.Handle(), nullptr);

    PostMessageW(program.MainWindow(), WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_SHIFT, 'A'));
    HWND view = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (view = FindWindowW(nullptr, L"Miniature")) != nullptr; }, 15000));
    RECT work, rect;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(WaitFor([&] { return GetWindowRect(view, &rect) && EqualRect(&work, &rect); }));
    PostMessageW(view, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(view); }, 15000));
    PostMessageW(program.MainWindow(), WM_COMMAND, kQuit, 0);
    EXPECT_TRUE(program.HasEnded(10000));
}
