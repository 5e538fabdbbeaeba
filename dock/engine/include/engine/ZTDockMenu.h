// The dock's menu resource (menu 130 of the current resource library) and its three
// sub-menus, from which the dock's and its items' context menus are built.
#pragma once

#include <windows.h>

class ZTDockMenu {
public:
    // Loads from the current resource library (the language library once it is loaded).
    ZTDockMenu();
    explicit ZTDockMenu(HINSTANCE resources);
    virtual ~ZTDockMenu();
    ZTDockMenu(const ZTDockMenu&) = delete;
    ZTDockMenu& operator=(const ZTDockMenu&) = delete;

    // Non-owning handles; null when the menu did not load.
    HMENU GetDockSettingsMenu() const { return SubMenu(0); }
    HMENU GetItemCommandsMenu() const { return SubMenu(1); }
    HMENU GetMinimizedItemMenu() const { return SubMenu(2); }

private:
    HMENU SubMenu(int position) const { return menu ? ::GetSubMenu(menu, position) : nullptr; }

    HMENU menu = nullptr;
    bool owned = false;
};
