// End to end, an item edited in its properties dialog: the dock program from a copy of the
// program folder, the dialog chosen from the item's menu and filled in with real key presses and
// pointer moves (xdotool), in a Wine virtual desktop. What the user typed is what the dock shows
// at once and what it keeps.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyboardProbe.h"
#include "MouseDockE2E.h"
#include "ScreenPixels.h"

namespace tolvane::test {
namespace {

constexpr int kIcon = 64;
constexpr int kInset = 4; // the default theme's margin, on every side of the row

// Two shortcuts with the pictures of their targets (no icon of their own): Notepad, then the
// Windows folder.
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

    // The middle half of item i's picture as the screen shows it with the dock at rest, once
    // two looks in a row agree.
    std::vector<DWORD> PictureOf(int i)
    {
        const POINT middle = Over(i);
        const RECT r{middle.x - kIcon / 4, middle.y - kIcon / 4, middle.x + kIcon / 4, middle.y + kIcon / 4};
        std::vector<DWORD> last;
        std::vector<DWORD> now;
        WaitFor([&] {
            last = now;
            now = DockState(dock) == 0 ? ScreenPixels(r) : std::vector<DWORD>();
            return !now.empty() && now == last;
        });
        return now;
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

// A shortcut without a picture of its own shows its target's: when the dock starts, when the
// user has pointed it at another target (at once) and after the dock started again.
TEST_F(ItemPropertiesE2E, AnItemWithoutItsOwnPictureShowsItsTargetsPicture)
{
    ASSERT_TRUE(MovePointer(POINT{640, 100}));
    const std::vector<DWORD> folderPicture = PictureOf(1);
    ASSERT_FALSE(folderPicture.empty());
    EXPECT_GT(Differing(PictureOf(0), folderPicture), folderPicture.size() / 10)
        << "Notepad and the Windows folder show pictures of their own";

    // The user points the Notepad item at the Windows folder.
    const HWND dialog = OpenProperties(0);
    ASSERT_NE(dialog, nullptr) << "the properties dialog opens with the keyboard";
    ASSERT_TRUE(Xdotool(L"key Tab"));
    ASSERT_TRUE(TypeAndConfirm(dialog, L"type --delay 30 %SystemRoot%"));
    ASSERT_TRUE(MovePointer(POINT{640, 100}));
    EXPECT_EQ(Differing(PictureOf(0), folderPicture), 0u) << "the item shows its new target's picture at once";

    const std::wstring saved = ItemsSavedOnExit();
    EXPECT_EQ(Occurrences(saved, L"link = %SystemRoot%\n"), 2) << Narrow(saved);
    EXPECT_EQ(Occurrences(saved, L"icon = "), 0) << Narrow(saved);
    Restart();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(Differing(PictureOf(0), folderPicture), 0u) << "and again after the dock started again";
}

} // namespace
} // namespace tolvane::test
