// The English language library loads as a resource library and carries the dock menu and
// the numbered strings the dock looks up in it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "dock-resources/ResourceIds.h"

namespace {

class LanguageLibrary : public testing::Test {
protected:
    HMODULE library = LoadLibraryW(LANGUAGE_LIBRARY);
    ~LanguageLibrary() override
    {
        if (library)
            FreeLibrary(library);
    }
    std::wstring String(UINT id)
    {
        wchar_t text[256] = {};
        LoadStringW(library, id, text, 256);
        return text;
    }
};

TEST_F(LanguageLibrary, CarriesEveryNumberedString)
{
    ASSERT_NE(library, nullptr);
    for (UINT id : {IDS_ERROR_CAPTION, IDS_ERR_DOCK_WINDOW, IDS_ERR_HOOKS, IDS_ANIMATION_BOUNCE,
                    IDS_SETTINGS_CAPTION, IDS_ERR_LANGUAGE})
        EXPECT_FALSE(String(id).empty()) << id;
    EXPECT_EQ(String(IDS_ANIMATION_BOUNCE), L"Bounce");
}

TEST_F(LanguageLibrary, DockMenuHasItsThreeSubMenus)
{
    ASSERT_NE(library, nullptr);
    HMENU menu = LoadMenuW(library, MAKEINTRESOURCEW(IDR_DOCK_MENU));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 3);

    HMENU settings = GetSubMenu(menu, 0);
    ASSERT_NE(settings, nullptr);
    const UINT checked[] = {ID_DOCK_MAGNIFICATION, ID_DOCK_ALWAYS_ON_TOP, ID_DOCK_LOCKED, ID_DOCK_AUTOHIDE,
                            ID_DOCK_MINIMIZE_TO_DOCK};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetMenuItemID(settings, i), checked[i]) << i;
    HMENU positions = GetSubMenu(settings, 5);
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(GetMenuItemCount(positions), 12);
    for (UINT id : {ID_DOCK_ADD_SEPARATOR, ID_DOCK_ADD_DOCKLET, ID_ITEM_REMOVE, ID_DOCK_SETTINGS, ID_DOCK_LANGUAGE,
                    ID_DOCK_EXIT})
        EXPECT_NE(GetMenuState(settings, id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;

    HMENU items = GetSubMenu(menu, 1);
    const UINT itemCommands[] = {ID_ITEM_PROPERTIES, ID_ITEM_KEEP, ID_ITEM_EXCLUDE, ID_ITEM_CLOSE_APPLICATION};
    ASSERT_EQ(GetMenuItemCount(items), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GetMenuItemID(items, i), itemCommands[i]) << i;

    HMENU window = GetSubMenu(menu, 2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetMenuItemID(window, 0), static_cast<UINT>(ID_DOCK_EXIT));
    DestroyMenu(menu);
}

}  // namespace
