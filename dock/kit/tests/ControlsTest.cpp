// The kit's small controls and the visual-style switch: the check-list view, the
// hyperlink, the image-list owner and CThemeImpl.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "kit/CommonDialogs.h"
#include "kit/Controls.h"
#include "kit/Theme.h"
#include "kit/Window.h"

namespace {

// Tests the small controls on real windows. The fixture makes a hidden host window for each test,
// Child puts a system control into it, and the test subclasses that control with the kit class to
// be checked. Common controls are set up before the first child is made, and destroying the host
// takes its children along. The image-list test needs no window and does without the fixture.
class ControlHost : public testing::Test
{
protected:
    void SetUp() override
    {
        kit::EnsureCommonControls();
        host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override { DestroyWindow(host); }
    HWND Child(LPCWSTR className, LPCWSTR text, DWORD style)
    {
        return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 100, host, nullptr,
                               nullptr, nullptr);
    }
    HWND host = nullptr;
};

TEST_F(ControlHost, CheckListViewHasCheckBoxesAndFullRowSelection)
{
    WTL::CCheckListViewCtrl list;
    ASSERT_TRUE(list.SubclassWindow(Child(WC_LISTVIEWW, L"", LVS_REPORT)));
    // The control was created with LVS_REPORT only, so both extended styles must come from
    // subclassing.
    DWORD styles = ListView_GetExtendedListViewStyle(list);
    EXPECT_EQ(styles & (LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT),
              static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT));
    LVCOLUMNW column = {LVCF_WIDTH, 0, 150};
    ListView_InsertColumn(list, 0, &column);
    EXPECT_EQ(list.InsertItem(0, L"first"), 0);
    EXPECT_EQ(list.InsertItem(1, L"second"), 1);
    // Checks the second row only, so the next two lines show that the state is kept per item.
    list.SetCheckState(1, TRUE);
    EXPECT_FALSE(list.GetCheckState(0));
    EXPECT_TRUE(list.GetCheckState(1));
    EXPECT_EQ(list.GetItemCount(), 2);
}

TEST_F(ControlHost, HyperLinkTakesItsAddressFromTheText)
{
    WTL::CHyperLink link;
    ASSERT_TRUE(link.SubclassWindow(Child(L"STATIC", L"https://example.invalid/", SS_LEFT)));
    // Child did not ask for SS_NOTIFY, so subclassing added it; without it a static control lets
    // mouse input pass through to its parent.
    EXPECT_TRUE(link.GetStyle() & SS_NOTIFY);
    EXPECT_STREQ(link.GetHyperLink().GetString(), L"https://example.invalid/");
    // TRUE says that the cursor has been set and stops further handling.
    EXPECT_EQ(link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd), HTCLIENT), TRUE);
    link.SetHyperLink(L"");
    EXPECT_FALSE(link.Navigate()); // nothing to open
    link.UpdateWindow();
}

TEST(ImageListOwner, DestroysUnlessDetached)
{
    HIMAGELIST kept = nullptr;
    {
        kit::ImageListOwner owner;
        ASSERT_TRUE(owner.Create(32, 32, ILC_COLOR32, 0, 1024));
        // After Detach the owner is empty, so the end of the block leaves the list alone.
        kept = owner.Detach();
        EXPECT_EQ(owner.Get(), nullptr);
    }
    EXPECT_EQ(ImageList_GetImageCount(kept), 0); // still a list
    // A second owner takes the list over, so it does not outlive the test.
    kit::ImageListOwner adopted(kept);
    EXPECT_EQ(adopted.Get(), kept);
}

// Its map only chains to CThemeImpl, so the theme messages sent in the test below reach that base
// class.
class ThemedButton : public CWindowImpl<ThemedButton, CWindow, CNullTraits>, public CThemeImpl<ThemedButton>
{
public:
    BEGIN_MSG_MAP(ThemedButton)
        CHAIN_MSG_MAP(CThemeImpl<ThemedButton>)
    END_MSG_MAP()
};

TEST_F(ControlHost, ThemeOpensWhenStylesAreActiveAndTheSwitchForcesClassic)
{
    ThemedButton button;
    ASSERT_TRUE(button.SubclassWindow(Child(L"BUTTON", L"", BS_PUSHBUTTON)));
    // The switch holds for the whole process, so it is turned off again below; otherwise later
    // tests would run in the classic look.
    kit::ThemeApi::ForceClassic(true);
    EXPECT_EQ(button.OpenThemeData(), nullptr);
    button.SendMessage(WM_THEMECHANGED);
    EXPECT_FALSE(button.IsThemed());
    kit::ThemeApi::ForceClassic(false);
    button.SendMessage(WM_THEMECHANGED); // reopens
    // Compared with Active and not with true, because the machine may run without visual styles.
    EXPECT_EQ(button.IsThemed(), kit::ThemeApi::Active());
    // Sent by hand, so the window still exists while the theme must already be closed.
    button.SendMessage(WM_DESTROY);
    EXPECT_FALSE(button.IsThemed());
}

} // namespace
