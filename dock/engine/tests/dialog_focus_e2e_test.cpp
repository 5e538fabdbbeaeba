// End to end, the dialogs the user opens from an item's context menu: the dock program from a
// copy of the program folder as shipped, Notepad beside it holding the keyboard, and real key
// presses and pointer moves (xdotool). The program runs in a Wine virtual desktop (registered
// for it by the test scripts), where Wine hands the keyboard to the foreground window as
// Windows does. The dialog chosen takes the keyboard at once, while the pointer, still on the
// dock, moves there: the dock, which takes the focus while hovered, leaves it to the dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "DockProgramRun.h"
#include "KeyboardProbe.h"
#include "XInput.h"

namespace tolvane::test {
namespace {

// The dialog chosen from an item's context menu: the keys that choose it in the
// open menu (the dock's own entries close the menu, the settings sub-menu just above them)
// and its caption.
struct MenuDialog {
    const char* name;
    const wchar_t* keys;
    const wchar_t* caption;
};

class DialogFromMenu : public ::testing::TestWithParam<MenuDialog> {};

// True when the keyboard focus of the thread that owns `dialog` is the dialog or a control of it.
bool HoldsTheFocus(HWND dialog)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info))
        return false;
    return info.hwndFocus && (info.hwndFocus == dialog || IsChild(dialog, info.hwndFocus));
}

TEST_P(DialogFromMenu, OpensActiveWithTheKeyboardWhileThePointerStaysOnTheDock)
{
    if (!HasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    const MenuDialog chosen = GetParam();
    TempFolder folder;
    const std::wstring copy = CopyProgramFolder(folder, [](ZTDockOptions& options) {
        // The dock takes the focus while hovered, as it does unless told never to.
        options.neverTakeFocus = false;
        options.newApplications = false;
        options.automaticHide = false;
        options.magnification = false;
        options.showSettingsAllItems = true;
        options.saveOnExit = false;
        options.saveOnChange = false;
    });
    ASSERT_FALSE(copy.empty());
    DockRun dockRun(copy);
    HWND dock = dockRun.window;
    ASSERT_NE(dock, nullptr) << "the dock has come and slid in";
    NotepadInUse notepad;
    ASSERT_NE(notepad.edit, nullptr);
    // The user clicks into Notepad and types there.
    ASSERT_TRUE(notepad.ClickAndType(L"abc"))
        << "Notepad holds " << Narrow(TextOf(notepad.edit)) << "; visible windows:\n" << VisibleWindows();

    // The user right-clicks an item near the middle of the dock and chooses the entry with the
    // keyboard; the pointer stays on the dock and moves a little there.
    RECT dockRect{};
    GetWindowRect(dock, &dockRect);
    const POINT onItem{(dockRect.left + dockRect.right) / 2 - 20, dockRect.bottom - 20};
    ASSERT_TRUE(MovePointer(POINT{onItem.x + 4, onItem.y}));
    ASSERT_TRUE(MovePointer(onItem));
    ASSERT_TRUE(Xdotool(L"click 3"));
    ASSERT_TRUE(WaitFor([] {
        HWND menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu);
    })) << "the item's menu opens";
    ASSERT_TRUE(Xdotool(std::wstring(L"key --delay 100 ") + chosen.keys));

    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        dialog = FindWindowW(L"#32770", chosen.caption);
        return dialog && IsWindowVisible(dialog);
    })) << "the dialog opens; visible windows:\n" << VisibleWindows();
    DWORD dialogProcess = 0;
    GetWindowThreadProcessId(dialog, &dialogProcess);
    DWORD dockProcess = 0;
    GetWindowThreadProcessId(dock, &dockProcess);
    ASSERT_EQ(dialogProcess, dockProcess);
    ASSERT_TRUE(MovePointer(POINT{onItem.x + 6, onItem.y - 2}));
    ASSERT_TRUE(MovePointer(onItem));

    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog && HoldsTheFocus(dialog); }, 5000))
        << "visible windows:\n" << VisibleWindows();
    // Still so a moment later, the pointer resting on the dock: the keys typed now reach the
    // dialog. Its first control takes them where it is a text field (the item's name).
    ASSERT_TRUE(Xdotool(L"type --delay 50 xyz"));
    EXPECT_EQ(GetForegroundWindow(), dialog) << "visible windows:\n" << VisibleWindows();
    EXPECT_TRUE(HoldsTheFocus(dialog));
    wchar_t className[16] = {};
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (first && GetClassNameW(first, className, 16) && lstrcmpiW(className, L"Edit") == 0) {
        EXPECT_TRUE(WaitFor([&] { return TextOf(first) == L"xyz"; }, 5000)) << Narrow(TextOf(first));
    }
    EXPECT_EQ(TextOf(notepad.edit), L"abc") << "nothing typed after went to Notepad";
}

INSTANTIATE_TEST_SUITE_P(
    ItemMenu, DialogFromMenu,
    ::testing::Values(MenuDialog{"ItemProperties", L"Up Up Up Up Return", L"Item Properties"},
                      MenuDialog{"Settings", L"Up Up Up Up Up Right Up Up Up Return", L"Tolvane Settings"},
                      MenuDialog{"AddDocklet", L"Up Up Up Up Up Right Down Down Down Down Down Down Down Return",
                                 L"Add Docklet"}),
    [](const ::testing::TestParamInfo<MenuDialog>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tolvane::test
