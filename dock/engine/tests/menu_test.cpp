// The owner-drawn menu: records, texts, owners, the depth-first search and refilling.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/CZTMenu.h"
#include "engine/MenuMnemonics.h"

using tolvane::test::SolidBitmap;

namespace {

// Builds real popup menus through CZTMenu and then checks them from two sides: what Windows itself
// reports about each handle, and what the wrapper's own lookups answer. The helper here fetches
// the data value stored with an item, so that a test can hand it to MeasureItem as the system does
// when it asks for an owner-drawn item's size. The clamping and mnemonic tests need no menu at all
// and call free functions on plain values. No state passes from one test to another.
ULONG_PTR ItemData(HMENU menu, UINT position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    GetMenuItemInfoW(menu, position, TRUE, &info);
    return info.dwItemData;
}

} // namespace

TEST(Menus, ItemsCarryRecordsAndSeparatorsAreNotOwnerDrawn)
{
    CZTMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendItem(MF_STRING, 5, L"Documents", SolidBitmap(16, 16, Gdiplus::Color(0xFF000000))));
    ASSERT_TRUE(menu.AppendItem(MF_SEPARATOR, 6, nullptr, nullptr));
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfoW(menu.GetHandle(), 0, TRUE, &info));
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    ASSERT_TRUE(GetMenuItemInfoW(menu.GetHandle(), 1, TRUE, &info));
    EXPECT_TRUE(info.fType & MFT_SEPARATOR);
    EXPECT_FALSE(info.fType & MFT_OWNERDRAW);

    wchar_t text[16];
    // The result counts characters without the terminator: "Documents" gives 9.
    EXPECT_EQ(menu.GetItemText(5, text, 16, MF_BYCOMMAND), 9);
    EXPECT_STREQ(text, L"Documents");
    EXPECT_EQ(menu.GetItemText(0, text, 4, MF_BYPOSITION), 3); // capacity - 1
    EXPECT_STREQ(text, L"Doc");
    // A separator has no text and an unknown command id has no item; both answer 0 rather than
    // fail.
    EXPECT_EQ(menu.GetItemText(1, text, 16, MF_BYPOSITION), 0);
    EXPECT_EQ(menu.GetItemText(99, text, 16, MF_BYCOMMAND), 0);

    MEASUREITEMSTRUCT measure{};
    // Only itemData is filled in, so the size has to come from the record behind it.
    measure.itemData = ItemData(menu.GetHandle(), 0);
    menu.MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, 20u); // short texts are at least 20 high
    EXPECT_GT(measure.itemWidth, 22u);
}

TEST(Menus, SubMenusOwnersAndDepthFirstSearch)
{
    // top: [a(1), sub1: [b(2), sub2: [c(3)]], sub3: [d(4)]]
    CZTMenu top;
    top.CreatePopupMenu();
    auto* sub1 = new CZTMenu;
    auto* sub2 = new CZTMenu;
    auto* sub3 = new CZTMenu;
    for (CZTMenu* m : {sub1, sub2, sub3})
        m->CreatePopupMenu();
    // Filled from the innermost menu outwards, so each sub-menu already has its items when it is
    // attached to its parent.
    sub2->AppendItem(MF_STRING, 3, L"c", nullptr);
    sub1->AppendItem(MF_STRING, 2, L"b", nullptr);
    // With MF_POPUP the second argument is the CZTMenu object, not an HMENU as in the Win32
    // AppendMenu; passing a bare handle here would be misread as an object.
    sub1->AppendItem(MF_POPUP, reinterpret_cast<UINT_PTR>(sub2), L"sub2", nullptr);
    sub3->AppendItem(MF_STRING, 4, L"d", nullptr);
    top.AppendItem(MF_STRING, 1, L"a", nullptr);
    top.AppendItem(MF_POPUP, reinterpret_cast<UINT_PTR>(sub1), L"sub1", nullptr);
    top.AppendItem(MF_POPUP, reinterpret_cast<UINT_PTR>(sub3), L"sub3", nullptr);

    EXPECT_EQ(top.FindMenu(top.GetHandle()), &top);
    EXPECT_EQ(top.FindMenu(sub2->GetHandle()), sub2);
    EXPECT_EQ(top.FindMenu(sub3->GetHandle()), sub3);
    // Made by Win32 directly, so no CZTMenu knows it and the test has to destroy it itself.
    HMENU foreign = CreatePopupMenu();
    EXPECT_EQ(top.FindMenu(foreign), nullptr);
    DestroyMenu(foreign);

    EXPECT_EQ(sub2->GetParent(), sub1);
    EXPECT_EQ(top.GetSubMenu(1, MF_BYPOSITION), sub1);
    EXPECT_EQ(top.GetSubMenu(0, MF_BYPOSITION), nullptr);
    EXPECT_EQ(top.GetItemOwner(1, MF_BYCOMMAND), &top);
    EXPECT_EQ(top.GetItemOwner(3, MF_BYCOMMAND), sub2); // found in the sub-menus
    EXPECT_EQ(top.GetItemOwner(4, MF_BYCOMMAND), sub3);
    EXPECT_EQ(top.GetItemOwner(77, MF_BYCOMMAND), nullptr);

    // Popup items are not removed; plain ones are.
    EXPECT_FALSE(top.RemoveItem(1, MF_BYPOSITION));
    EXPECT_TRUE(top.RemoveItem(1, MF_BYCOMMAND));
    // Three items less "a" leaves the two popups, which also shows that the refused removal took
    // nothing away.
    EXPECT_EQ(GetMenuItemCount(top.GetHandle()), 2);

    // Destroyed with its sub-menus, each handle destroyed once; then filled again.
    const HMENU sub2Handle = sub2->GetHandle();
    // The handle was copied beforehand because the checks below must not go through sub2 once its
    // parent is destroyed.
    top.Destroy();
    EXPECT_FALSE(top.IsMenu());
    EXPECT_FALSE(IsMenu(sub2Handle));
    EXPECT_EQ(top.FindMenu(sub2Handle), nullptr);
    ASSERT_TRUE(top.CreatePopupMenu());
    EXPECT_TRUE(top.AppendItem(MF_STRING, 9, L"again", nullptr));
    wchar_t text[8];
    EXPECT_EQ(top.GetItemText(9, text, 8, MF_BYCOMMAND), 5);
}

TEST(Menus, NothingWithoutAMenu)
{
    CZTMenu menu;
    wchar_t text[4] = L"x";
    EXPECT_FALSE(menu.AppendItem(MF_STRING, 1, L"a", SolidBitmap(2, 2, Gdiplus::Color(0))));
    EXPECT_EQ(menu.GetItemText(0, text, 4, MF_BYPOSITION), 0);
    // A null handle must not match this menu, although it has no handle of its own yet.
    EXPECT_EQ(menu.FindMenu(nullptr), nullptr);
    EXPECT_EQ(menu.GetItemOwner(1, MF_BYCOMMAND), nullptr);
}

TEST(Menus, ClampsOnlyXToTheWorkArea)
{
    // The point (0, 0) lies on the primary monitor, so the expected limits come from the display
    // the test runs on instead of fixed numbers.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    EXPECT_EQ(ClampToWorkArea(100, 100), 100);
    EXPECT_EQ(ClampToWorkArea(-300, 100), info.rcWork.left);
    // The limit is the work area's right edge, which can lie left of the monitor's edge when a
    // taskbar stands there.
    EXPECT_EQ(ClampToWorkArea(info.rcMonitor.right + 500, 100), info.rcWork.right);
}

TEST(MenuMnemonics, TheDocksOwnEntriesGiveWayToOthersLetters)
{
    using tolvane::MenuEntryText;
    struct Case {
        std::vector<MenuEntryText> entries;
        std::vector<const wchar_t*> expected;
    };
    // In the first case "Properties..." passes over P, r, o, p, e and r before it reaches t: P, R
    // and O belong to others, and E to the dock's own "Exclude from dock" further down. In the
    // second, "Print" loses P to the dock's earlier entry and moves to A, while "ppp" has no other
    // letter and keeps its P as a duplicate.
    const Case cases[] = {
        // The shell's "Properties" keeps P; the dock's takes the first letter nobody holds.
        {{{L"&Open", false}, {L"&Copy", false}, {L"&Rename", false}, {L"&Properties", false},
          {L"&Properties...", true}, {L"&Keep in dock", true}, {L"&Exclude from dock", true},
          {L"&Close application", true}},
         {L"&Open", L"&Copy", L"&Rename", L"&Properties", L"Proper&ties...", L"&Keep in dock",
          L"&Exclude from dock", L"C&lose application"}},
        // A later entry of others holds the letter too; "&&" is a plain ampersand; an entry
        // without a marker or without a free letter is left alone.
        {{{L"&Properties...", true}, {L"A&&B &Print", true}, {L"Ma&ximize", false}, {L"E&xit dock", true},
          {L"Tolvane Settings", true}, {L"&ppp", true}},
         {L"&Properties...", L"&A&&B Print", L"Ma&ximize", L"&Exit dock", L"Tolvane Settings", L"&ppp"}},
    };
    for (const Case& c : cases) {
        // Worked on as a copy, since SpreadMnemonics changes the entries in place and the cases
        // are const.
        std::vector<MenuEntryText> entries = c.entries;
        tolvane::SpreadMnemonics(entries);
        ASSERT_EQ(entries.size(), c.expected.size());
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_STREQ(entries[i].text, c.expected[i]) << i;
    }
    // The doubled ampersand is skipped as literal text, and the letter comes back in upper case,
    // so "&print" and "&Print" count as the same key.
    EXPECT_EQ(tolvane::MnemonicOf(L"A&&B &print"), L'P');
    EXPECT_EQ(tolvane::MnemonicOf(L"no marker"), 0);
    // An ampersand with nothing after it marks no letter.
    EXPECT_EQ(tolvane::MnemonicOf(L"end&"), 0);
}
