// Menu wrappers: an owning wrapper destroys its menu, a handle wrapper never does.
#include <gtest/gtest.h>

#include "kit/Menu.h"

namespace {

TEST(Menu, LoadsFromTheResourceInstanceAndDestroysOnlyWhatItOwns)
{
    // The raw handles are declared outside the scope so that they can still be queried after the
    // wrappers are gone.
    HMENU loaded;
    HMENU dockMenu;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(200));
        loaded = menu;
        EXPECT_EQ(2, menu.GetMenuItemCount());
        CMenuHandle dock(menu.GetSubMenu(0));
        dockMenu = dock;
        EXPECT_EQ(3, dock.GetMenuItemCount());
        EXPECT_EQ(300u, dock.GetMenuItemID(0));
        CString text;
        // The count includes the ampersand: "&Lock" has 5 characters. An unknown id gives 0 and
        // empties the text left from the call before.
        EXPECT_EQ(5, dock.GetMenuString(300, text, MF_BYCOMMAND));
        EXPECT_EQ(CString(L"&Lock"), text);
        EXPECT_EQ(0, dock.GetMenuString(999, text, MF_BYCOMMAND));
        EXPECT_TRUE(text.IsEmpty());
        CMenuHandle position(dock.GetSubMenu(2));
        EXPECT_EQ(310u, position.GetMenuItemID(0));

        dock.CheckMenuItem(300, MF_BYCOMMAND | MF_CHECKED);
        EXPECT_TRUE(dock.GetMenuState(300, MF_BYCOMMAND) & MF_CHECKED);
        dock.EnableMenuItem(300, MF_BYCOMMAND | MF_GRAYED);
        EXPECT_TRUE(dock.GetMenuState(300, MF_BYCOMMAND) & MF_GRAYED);
    }
    EXPECT_FALSE(IsMenu(loaded));
    EXPECT_FALSE(IsMenu(dockMenu)) << "sub-menus go with their menu";

    CMenuHandle handle;
    {
        CMenuHandle borrowed;
        CMenu owner;
        ASSERT_TRUE(owner.CreatePopupMenu());
        // Both handle wrappers refer to the owner's menu. The one declared outside lives on to
        // show that the menu died with its owner.
        borrowed = owner.m_hMenu;
        handle = owner.m_hMenu;
        EXPECT_TRUE(owner.AppendMenu(MF_STRING, 1, L"\u6771\u4eac"));
        EXPECT_TRUE(owner.AppendMenu(MF_SEPARATOR));
        EXPECT_EQ(2, borrowed.GetMenuItemCount());
        // Detach gives up ownership without destroying the menu. Attach must take it back, or the
        // end of the scope would leave the menu alive and the check after it would fail.
        HMENU kept = owner.Detach();
        EXPECT_TRUE(borrowed.IsMenu());
        owner.Attach(kept);
    }
    EXPECT_FALSE(handle.IsMenu());

    CAppModule& module = kit::GetModule();
    // The resource instance is shared state, so the old one is kept and restored after the failed
    // load.
    HINSTANCE own = module.SetResourceInstance(GetModuleHandleW(L"kernel32.dll"));
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(200));
    module.SetResourceInstance(own);
}

} // namespace
