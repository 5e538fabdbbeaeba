// The dock menu from the built language library: three sub-menus with the commands the
// context menus are built from; a library without menu 130 gives null sub-menus.
#include <windows.h>

#include <gtest/gtest.h>

#include "dock-resources/ResourceIds.h"
#include "engine/ZTDockMenu.h"

namespace {

TEST(DockMenu, SubMenusOfTheLanguageLibrary)
{
    HMODULE language = LoadLibraryW(LANGUAGE_LIBRARY_PATH);
    ASSERT_NE(language, nullptr);
    {
        // The inner block ends the life of the menu object before FreeLibrary runs, so its
        // destructor still finds the language module loaded.
        ZTDockMenu menu(language);
        HMENU settings = menu.GetDockSettingsMenu();
        ASSERT_NE(settings, nullptr);
        const UINT checked[] = {ID_DOCK_MAGNIFICATION, ID_DOCK_ALWAYS_ON_TOP, ID_DOCK_LOCKED, ID_DOCK_AUTOHIDE,
                                ID_DOCK_MINIMIZE_TO_DOCK};
        // The order matters as well as the commands: i is a zero-based position, so an entry or
        // separator inserted above these five shifts the later ones and fails the test.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(GetMenuItemID(settings, i), checked[i]) << i;
        // Position 5 opens a sub-menu, for which GetMenuItemID would give -1, so it is fetched by
        // GetSubMenu instead.
        HMENU positions = GetSubMenu(settings, 5);
        ASSERT_NE(positions, nullptr);
        // The count of 12 includes any separators.
        EXPECT_EQ(GetMenuItemCount(positions), 12);

        HMENU item = menu.GetItemCommandsMenu();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(GetMenuItemID(item, 0), static_cast<UINT>(ID_ITEM_PROPERTIES));
        EXPECT_EQ(GetMenuItemID(item, 3), static_cast<UINT>(ID_ITEM_CLOSE_APPLICATION));

        HMENU minimized = menu.GetMinimizedItemMenu();
        ASSERT_NE(minimized, nullptr);
        EXPECT_EQ(GetMenuItemID(minimized, 0), static_cast<UINT>(ID_DOCK_EXIT));
    }
    FreeLibrary(language);
}

TEST(DockMenu, ALibraryWithoutTheMenuGivesNullSubMenus)
{
    // A null name gives the test program's own module without adding a reference, so no
    // FreeLibrary follows.
    ZTDockMenu menu(GetModuleHandleW(nullptr));
    EXPECT_EQ(menu.GetDockSettingsMenu(), nullptr);
    EXPECT_EQ(menu.GetItemCommandsMenu(), nullptr);
    EXPECT_EQ(menu.GetMinimizedItemMenu(), nullptr);
}

} // namespace
