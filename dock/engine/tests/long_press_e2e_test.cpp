// End to end, the long press on a folder item with the X display's own mouse (xdotool): the
// button held still over the item opens the folder's menu, every time, also after the user
// closed the previous menu with the keyboard while the pointer rested on the dock.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "MouseDockE2E.h"

namespace tolvane::test {
namespace {

constexpr int kIcon = 64;
constexpr int kInset = 4; // the default theme's margin, on every side of the row

bool MenuShown()
{
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
}

class LongPressE2E : public MouseDockE2E {
protected:
    LongPressE2E() : MouseDockE2E(Away()) {}

    void SetUp() override
    {
        folder.MakeFolder(L"contents");
        folder.WriteText(L"contents/a.txt", "a");
        const std::wstring contents = Backslashed(folder / L"contents");
        std::string list = "\xEF\xBB\xBF[ZTDockItem]\ntype = folder\nname = Contents\nlink = ";
        for (wchar_t c : contents)
            list += static_cast<char>(c);
        list += "\nicon = icons/home.png\nshow = normal\n\n";
        StartDock([](ZTDockOptions& options) { options.smallSize = kIcon; }, list);
    }
    void TearDown() override
    {
        if (dock && MenuShown())
            Xdotool(L"key Escape");
        // The next test's windows appear along the bottom row: the pointer leaves it.
        MouseDockE2E::TearDown();
    }

    // The screen point over the middle of the single item (the row is centred in the window).
    POINT OverItem() const
    {
        RECT r{};
        GetWindowRect(dock, &r);
        return POINT{(r.left + r.right) / 2, r.bottom - kInset - kIcon / 2};
    }
    static POINT Away() { return POINT{640, 100}; }

    // The user holds the button down on the item without moving; true when the menu opened.
    bool LongPressOpensTheMenu()
    {
        const bool opened = Xdotool(L"mousedown 1") && WaitFor(&MenuShown, 6000);
        Xdotool(L"mouseup 1");
        return opened;
    }
};

TEST_F(LongPressE2E, EveryLongPressOpensTheFolderMenuAlsoAfterOneClosedByTheKeyboard)
{
    // On a busy machine the pointer can take longer than one look to arrive: it is sent again.
    ASSERT_TRUE(WaitFor([&] { return MovePointer(OverItem()); }));
    ASSERT_TRUE(LongPressOpensTheMenu()) << "the first long press";
    // With no window manager nobody hands the X keyboard focus to the dock's menu, and a
    // virtual desktop that closed before can have left it on no window at all: give it to
    // the dock's program, as a window manager does when the menu opens.
    ASSERT_TRUE(Xdotool(L"search --onlyvisible --classname tolvane.exe windowfocus"));
    ASSERT_TRUE(Xdotool(L"key Escape"));
    ASSERT_TRUE(WaitFor([] { return !MenuShown(); }, 5000));

    // The pointer still rests on the item: the next long press is a press of its own.
    EXPECT_TRUE(LongPressOpensTheMenu()) << "the long press after the menu closed by Escape";
}

} // namespace
} // namespace tolvane::test
