// The dock's menu resource holder.
#include "engine/ZTDockMenu.h"

#include "dock-resources/ResourceIds.h"
#include "kit/Module.h"

// Loads the dock's menu from the given resources, by default the module's own, and destroys it
// only if loading succeeded.
ZTDockMenu::ZTDockMenu() : ZTDockMenu(kit::GetModule().GetResourceInstance()) {}

ZTDockMenu::ZTDockMenu(HINSTANCE resources)
{
    menu = ::LoadMenuW(resources, MAKEINTRESOURCEW(IDR_DOCK_MENU));
    owned = menu != nullptr;
}

ZTDockMenu::~ZTDockMenu()
{
    if (owned)
        ::DestroyMenu(menu);
}
