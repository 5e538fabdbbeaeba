// End to end, an item edited in its properties dialog: the dock program from a copy of the
// program folder, the dialog chosen from the item's menu and filled in with real key presses and
// pointer moves (xdotool), in a Wine virtual desktop. What the user typed is what the dock shows
// at once and what it keeps.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "KeyboardProbe.h"
#include "MouseDockE2E.h"

namespace tolvane::test {
namespace {

constexpr int kIcon = 64;
constexpr int kInset = 4; // the default theme's margin, on every side of the row

// Two shortcuts: Notepad, then the Windows folder.
const char* const kTwoTargets = "\xEF\xBB\xBF"
                                "[ZTDockItem]\ntype = shortcut\nname = notepad\nlink = %SystemRoot%\\notepad.exe\n"
                                "show = normal\n\n"
                                "[ZTDockItem]\ntype = shortcut\nname = windows\nlink = %SystemRoot%\n"
                                "show = normal\n\n";

class ItemPropertiesE2E : public MouseDockE2E {
protected:
    ItemPropertiesE2E() : MouseDockE2E(POINT{640, 100}) {}

    void SetUp() override
    {
        StartDock(
            [](ZTDockOptions& options) {
                options.smallSize = kIcon;
                options.magnification = false;
                SaveItemsOnExit(options);
            },
            kTwoTargets);
    }

    // Screen point over the middle of item i of the two (the row is centred in the window).
    POINT Over(int i) const
    {
        RECT r{};
        GetWindowRect(dock, &r);
        const int centre = (r.left + r.right) / 2;
        return POINT{centre - kIcon + i * kIcon + kIcon / 2, r.bottom - kInset - kIcon / 2};
    }

    // The user right-clicks item i and chooses Properties with the keyboard (the last of the
    // item's own entries, from the menu's end); answers the dialog once it holds the keyboard.
    HWND OpenProperties(int i)
    {
        HWND dialog = nullptr;
        if (!MovePointer(Over(i)) || !Xdotool(L"click 3"))
            return nullptr;
        const bool menuOpen = WaitFor([] {
            HWND menu = FindWindowW(L"#32768", nullptr);
            return menu && IsWindowVisible(menu);
        });
        if (!menuOpen || !Xdotool(L"key --delay 100 Up Up Up Up Return"))
            return nullptr;
        WaitFor([&] {
            dialog = FindWindowW(L"#32770", L"Item Properties");
            return dialog && IsWindowVisible(dialog) && GetForegroundWindow() == dialog;
        });
        return dialog;
    }

    // Types into the dialog's fields from the name on (Tab moves on and selects the next
    // field's text), then presses Enter; true once the dialog has closed.
    bool TypeAndConfirm(HWND dialog, const std::wstring& keys)
    {
        return Xdotool(keys) && Xdotool(L"key Return") && WaitFor([&] { return !IsWindow(dialog); });
    }
};

TEST_F(ItemPropertiesE2E, ARenameThatOnlyMendsTheLetterCaseIsKept)
{
    const HWND dialog = OpenProperties(0);
    ASSERT_NE(dialog, nullptr) << "the properties dialog opens with the keyboard";
    ASSERT_TRUE(TypeAndConfirm(dialog, L"type --delay 50 Notepad"));
    ASSERT_TRUE(MovePointer(POINT{640, 100}));

    const std::wstring saved = ItemsSavedOnExit();
    EXPECT_EQ(Occurrences(saved, L"name = Notepad\n"), 1) << Narrow(saved);
    EXPECT_EQ(Occurrences(saved, L"name = notepad\n"), 0);
}

} // namespace
} // namespace tolvane::test
