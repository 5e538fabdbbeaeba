// End to end, the keyboard: the dock program from a copy of the program folder as shipped,
// Notepad beside it, and real key presses and pointer moves on the X display (xdotool, as a
// user's keyboard and mouse). Text typed into Notepad after the pointer passed over the dock
// must reach Notepad, whether the dock may take the focus while hovered or never may.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "DockProgramRun.h"
#include "KeyboardProbe.h"
#include "XInput.h"

namespace tolvane::test {
namespace {

class Keyboard : public ::testing::TestWithParam<bool> {};

TEST_P(Keyboard, TextTypedAfterAHoverOverTheDockReachesNotepad)
{
    if (!HasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    const bool neverTakeFocus = GetParam();
    TempFolder folder;
    const std::wstring copy = CopyProgramFolder(folder, [&](ZTDockOptions& options) {
        options.neverTakeFocus = neverTakeFocus;
        options.newApplications = false;
        options.saveOnExit = false;
        options.saveOnChange = false;
    });
    ASSERT_FALSE(copy.empty());
    StartedProgram dockProgram(copy + L"\\Tolvane.exe", copy);
    HWND dock = dockProgram.Window(L"ZTDockClass");
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitFor([&] { return DockState(dock) == 0; })) << "the dock has slid in";

    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    StartedProgram notepad(std::wstring(windows) + L"\\notepad.exe", L"");
    HWND main = notepad.Window(L"Notepad");
    ASSERT_NE(main, nullptr);
    HWND edit = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (edit = FindWindowExW(main, nullptr, L"Edit", nullptr)) != nullptr; }));

    // The user clicks into Notepad and types.
    ASSERT_TRUE(MovePointer(Middle(edit)));
    ASSERT_TRUE(Xdotool(L"click 1"));
    // With no window manager nobody hands the X keyboard focus to the window clicked, and a
    // virtual desktop that closed before can have left it on no window at all: give it to
    // Notepad, as a window manager does on the click.
    ASSERT_TRUE(Xdotool(L"search --onlyvisible --classname notepad.exe windowfocus"));
    ASSERT_TRUE(Xdotool(L"type abc"));
    ASSERT_TRUE(WaitFor([&] { return TextOf(edit) == L"abc"; }, 5000))
        << "Notepad holds " << Narrow(TextOf(edit)) << "; visible windows:\n" << VisibleWindows();

    // Passes the pointer over the dock, long enough for it to magnify and show a caption,
    // and back over Notepad.
    RECT dockRect{};
    GetWindowRect(dock, &dockRect);
    auto captionShows = [&] {
        HWND caption = dockProgram.Window(L"ZTDockTextClass", 0);
        return caption && IsWindowVisible(caption);
    };
    ASSERT_TRUE(MovePointer(POINT{(dockRect.left + dockRect.right) / 2 - 20, dockRect.bottom - 20}));
    // The dock magnifies and shows its caption; the move on below is asserted, since Wine now
    // and then never shows a program a single jump of the pointer made by another.
    WaitFor(captionShows, 5000);
    ASSERT_TRUE(MovePointer(POINT{(dockRect.left + dockRect.right) / 2, dockRect.bottom - 20}));
    EXPECT_TRUE(WaitFor(captionShows, 5000)) << "the hover shows a caption";
    ASSERT_TRUE(MovePointer(Middle(edit)));
    EXPECT_TRUE(WaitFor([&] { return !captionShows(); }, 5000)) << "the caption goes with the pointer";

    // And types on, without clicking: the keys reach Notepad.
    ASSERT_TRUE(Xdotool(L"type def"));
    EXPECT_TRUE(WaitFor([&] { return TextOf(edit) == L"abcdef"; }, 5000)) << "Notepad holds " << Narrow(TextOf(edit));
    EXPECT_EQ(GetForegroundWindow(), main);
}

INSTANTIATE_TEST_SUITE_P(NeverTakeFocus, Keyboard, ::testing::Values(false, true));

} // namespace
} // namespace tolvane::test
