// End to end, numbers typed into the fields beside the settings sheet's arrows: the dock program
// from a copy of the program folder, its settings sheet opened by the dock's settings command
// and filled in with real key presses and clicks (xdotool), in a Wine virtual desktop. What the
// user typed is what the dock keeps in "Tolvane.conf" when the sheet closes, and what the
// sheet shows when it opens again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "KeyboardProbe.h"
#include "MouseDockE2E.h"

namespace tolvane::test {
namespace {

constexpr int kItemsMagnifyField = 1027; // the appearance tab
constexpr int kMinimizePositionField = 1119; // the exclusions tab, four tabs on
constexpr int kExclusionsTab = 4;

const char* const kOneItem[] = {"notepad"};

class SettingsNumbersE2E : public MouseDockE2E {
protected:
    SettingsNumbersE2E() : MouseDockE2E(POINT{640, 100}) {}

    void SetUp() override
    {
        StartDock(
            [](ZTDockOptions& options) {
                options.magnification = false;
                options.itemsMagnify = 5;
                options.minimizePosition = -2;
                // The sheet saves the options file when it closes.
                options.saveOnChange = true;
            },
            NotepadShortcutList(kOneItem));
    }

    // Opens the sheet with the dock's settings command; answers it once it holds the keyboard.
    HWND OpenSheet()
    {
        PostMessageW(dock, WM_COMMAND, ID_DOCK_SETTINGS, 0);
        HWND sheet = nullptr;
        WaitFor([&] {
            sheet = FindWindowW(L"#32770", L"Tolvane Settings");
            return sheet && IsWindowVisible(sheet) && GetForegroundWindow() == sheet;
        });
        return sheet && GetForegroundWindow() == sheet ? sheet : nullptr;
    }

    // The field of the sheet's visible page, once that page shows it.
    static HWND VisibleField(HWND sheet, int id)
    {
        HWND field = nullptr;
        WaitFor([&] {
            for (HWND page = FindWindowExW(sheet, nullptr, L"#32770", nullptr); page;
                 page = FindWindowExW(sheet, page, L"#32770", nullptr)) {
                if (IsWindowVisible(page) && (field = GetDlgItem(page, id)) != nullptr)
                    return true;
            }
            return false;
        }, 5000);
        return field;
    }

    // Ctrl+Tab steps through the tabs, as a user of the keyboard turns the pages.
    static bool TurnPages(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (!Xdotool(L"key ctrl+Tab"))
                return false;
        }
        return true;
    }

    // The user clicks into the field, empties it with the keyboard and types the number.
    static bool TypeInto(HWND field, const std::wstring& number)
    {
        return MovePointer(Middle(field)) && Xdotool(L"click 1") &&
               Xdotool(L"key End BackSpace BackSpace BackSpace BackSpace BackSpace") &&
               Xdotool(L"type --delay 50 -- " + number) && WaitFor([&] { return TextOf(field) == number; }, 5000);
    }

    // The user clicks the sheet's "Ok" button (the standard one, hidden, has the same name);
    // true once the sheet has closed.
    static bool ClickOk(HWND sheet)
    {
        HWND ok = FindWindowExW(sheet, nullptr, L"Button", L"Ok");
        while (ok && !IsWindowVisible(ok))
            ok = FindWindowExW(sheet, ok, L"Button", L"Ok");
        return ok && MovePointer(Middle(ok)) && Xdotool(L"click 1") && WaitFor([&] { return !IsWindow(sheet); });
    }

    std::wstring SavedOptions()
    {
        return suite::test::FromUtf16Le(suite::test::ReadBytes(folder / L"Tolvane/Tolvane.conf"));
    }
};

TEST_F(SettingsNumbersE2E, NumbersTypedOnTwoTabsAreKeptAndShownAgain)
{
    HWND sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr) << "visible windows:\n" << VisibleWindows();
    HWND itemsMagnify = VisibleField(sheet, kItemsMagnifyField);
    ASSERT_NE(itemsMagnify, nullptr);
    ASSERT_TRUE(TypeInto(itemsMagnify, L"9")) << Narrow(TextOf(itemsMagnify));
    // Turning the page leaves the typed field where it is; no arrow is used anywhere.
    ASSERT_TRUE(TurnPages(kExclusionsTab));
    HWND minimizePosition = VisibleField(sheet, kMinimizePositionField);
    ASSERT_NE(minimizePosition, nullptr) << "the exclusions tab shows";
    ASSERT_TRUE(TypeInto(minimizePosition, L"-7")) << Narrow(TextOf(minimizePosition));
    ASSERT_TRUE(ClickOk(sheet));

    // The dock saves at its own pace once the window is gone (and saved the first number alone
    // when it applied it): wait until the file holds both.
    std::wstring saved;
    WaitFor([&] {
        saved = SavedOptions();
        return Occurrences(saved, L"\nitemsMagnify = 9\n") == 1 &&
               Occurrences(saved, L"\nminimizePosition = -7\n") == 1;
    }, 10000);
    EXPECT_EQ(Occurrences(saved, L"\nitemsMagnify = 9\n"), 1) << Narrow(saved);
    EXPECT_EQ(Occurrences(saved, L"\nminimizePosition = -7\n"), 1) << Narrow(saved);

    // Opened again, the sheet shows what the user typed.
    sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    itemsMagnify = VisibleField(sheet, kItemsMagnifyField);
    ASSERT_NE(itemsMagnify, nullptr);
    EXPECT_EQ(TextOf(itemsMagnify), L"9");
    ASSERT_TRUE(TurnPages(kExclusionsTab));
    minimizePosition = VisibleField(sheet, kMinimizePositionField);
    ASSERT_NE(minimizePosition, nullptr);
    EXPECT_EQ(TextOf(minimizePosition), L"-7");
    ASSERT_TRUE(ClickOk(sheet));
}

} // namespace
} // namespace tolvane::test
