// End to end, the keyboard: the dock program from a copy of the program folder as shipped,
// Notepad beside it, and real key presses and pointer moves on the X display (xdotool, as a
// user's keyboard and mouse). Text typed into Notepad must reach Notepad while the dock starts
// and after the pointer passed over the dock, whether the dock may take the focus while
// hovered or never may.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "DockProgramRun.h"
#include "KeyboardProbe.h"
#include "XInput.h"

namespace tolvane::test {
namespace {

class Keyboard : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (!HasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        const bool neverTakeFocus = GetParam();
        copy = CopyProgramFolder(folder, [&](ZTDockOptions& options) {
            options.neverTakeFocus = neverTakeFocus;
            options.newApplications = false;
            options.saveOnExit = false;
            options.saveOnChange = false;
        });
        ASSERT_FALSE(copy.empty());
    }

    TempFolder folder;
    std::wstring copy;
};

TEST_P(Keyboard, TextTypedAfterAHoverOverTheDockReachesNotepad)
{
    DockRun dock(copy);
    ASSERT_NE(dock.window, nullptr) << "the dock has come and slid in";
    NotepadInUse notepad;
    ASSERT_NE(notepad.edit, nullptr);
    // The user clicks into Notepad and types.
    ASSERT_TRUE(notepad.ClickAndType(L"abc"))
        << "Notepad holds " << Narrow(TextOf(notepad.edit)) << "; visible windows:\n" << VisibleWindows();

    // Passes the pointer over the dock, long enough for it to magnify and show a caption,
    // and back over Notepad.
    RECT dockRect{};
    GetWindowRect(dock.window, &dockRect);
    auto captionShows = [&] {
        HWND caption = dock.program.Window(L"ZTDockTextClass", 0);
        return caption && IsWindowVisible(caption);
    };
    ASSERT_TRUE(MovePointer(POINT{(dockRect.left + dockRect.right) / 2 - 20, dockRect.bottom - 20}));
    // The dock magnifies and shows its caption; the move on below is asserted, since Wine now
    // and then never shows a program a single jump of the pointer made by another.
    WaitFor(captionShows, 5000);
    ASSERT_TRUE(MovePointer(POINT{(dockRect.left + dockRect.right) / 2, dockRect.bottom - 20}));
    EXPECT_TRUE(WaitFor(captionShows, 5000)) << "the hover shows a caption";
    ASSERT_TRUE(MovePointer(Middle(notepad.edit)));
    EXPECT_TRUE(WaitFor([&] { return !captionShows(); }, 5000)) << "the caption goes with the pointer";

    // And types on, without clicking: the keys reach Notepad.
    EXPECT_TRUE(notepad.Type(L"def")) << "Notepad holds " << Narrow(TextOf(notepad.edit));
    EXPECT_EQ(GetForegroundWindow(), notepad.main);
}

TEST_P(Keyboard, TextTypedWhileTheDockStartsReachesNotepad)
{
    // The taskbar hidden, as Wine keeps it and as a dock that hid it and did not end leaves it:
    // the dock starting shows it again.
    if (HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr))
        ShowWindow(taskbar, SW_HIDE);
    // The user types in Notepad, the pointer resting on it, away from the dock.
    NotepadInUse notepad;
    ASSERT_NE(notepad.edit, nullptr);
    ASSERT_TRUE(notepad.ClickAndType(L"abc"))
        << "Notepad holds " << Narrow(TextOf(notepad.edit)) << "; visible windows:\n" << VisibleWindows();

    // The dock starts (at log-on, or from a shortcut) while the user types on.
    DockRun dock(copy);
    ASSERT_NE(dock.window, nullptr) << "the dock has come and slid in";
    EXPECT_TRUE(IsWindowVisible(dock.window));
    EXPECT_TRUE(notepad.Type(L"def")) << "Notepad holds " << Narrow(TextOf(notepad.edit))
                                      << "; visible windows:\n" << VisibleWindows();
    EXPECT_EQ(GetForegroundWindow(), notepad.main) << "visible windows:\n" << VisibleWindows();
}

INSTANTIATE_TEST_SUITE_P(NeverTakeFocus, Keyboard, ::testing::Values(false, true));

} // namespace
} // namespace tolvane::test
