// The item context menu: the shell's menu of the item's target, the dock's settings as a
// sub-menu and the dock's item commands, all built as independent copies so that the dock
// menu itself never changes.
#include <windows.h>

#include <vector>

#include "dock-resources/ResourceIds.h"
#include "engine/MenuMnemonics.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockMenu.h"
#include "foundation/ShellItems.h"
#include "foundation/ZTDockOptions.h"
#include "kit/ComPtr.h"

namespace {

// Shell commands take the ids 1 to 0x7FFF; the dock's own commands lie above.
constexpr UINT kFirstShellCommand = 1;
// Both limits go to QueryContextMenu in BuildShellMenu. A dock command inside this range could not
// be told apart from a shell verb once the user has chosen it.
constexpr UINT kLastShellCommand = 0x7FFF;
// Counted from zero, separators included. CopyMenu keeps the source's order and adds no leading
// separator to an empty target, so the index fits the resource and its copy alike. Inserting an
// entry above the positions in the resource means changing this number.
constexpr int kPositionSubMenu = 5;
constexpr wchar_t kSettingsSubMenuText[] = L"Tolvane Settings";

// The command of each dock position 0..11.
constexpr UINT kPositionCommands[12] = {
    ID_POSITION_TOP_LEFT,    ID_POSITION_TOP_CENTER,    ID_POSITION_TOP_RIGHT,
    ID_POSITION_BOTTOM_LEFT, ID_POSITION_BOTTOM_CENTER, ID_POSITION_BOTTOM_RIGHT,
    ID_POSITION_LEFT_TOP,    ID_POSITION_LEFT_CENTER,   ID_POSITION_LEFT_BOTTOM,
    ID_POSITION_RIGHT_TOP,   ID_POSITION_RIGHT_CENTER,  ID_POSITION_RIGHT_BOTTOM,
};

} // namespace

// Fills the menu with the shell's entries and returns the shell object with one reference, which
// the caller must release. Null means there is nothing to show: no valid menu, no shell menu for
// this item, an empty path or a refusal by the shell.
IContextMenu* ZTDockItem::BuildShellMenu(HMENU menu)
{
    if (!IsMenu(menu) || !hasShellMenu)
        return nullptr;
    const CString path = GetShellPath();
    if (path.IsEmpty())
        return nullptr;
    IContextMenu* shell = nullptr;
    HWND owner = dock ? dock->GetWindowHandle() : nullptr;
    if (FAILED(GetShellUIObject(owner, path, IID_IContextMenu, reinterpret_cast<void**>(&shell))) || !shell)
        return nullptr;
    // Index 0 puts the shell's entries ahead of whatever the menu already holds.
    const HRESULT added = shell->QueryContextMenu(menu, 0, kFirstShellCommand, kLastShellCommand, CMF_EXPLORE);
    if (SUCCEEDED(added) && dock) {
        // The shell's owner-drawn sub-menus need these while the menu is open; the dock
        // keeps its own references.
        CComPtr<IContextMenu2> menu2;
        CComPtr<IContextMenu3> menu3;
        shell->QueryInterface(IID_IContextMenu2, reinterpret_cast<void**>(&menu2));
        shell->QueryInterface(IID_IContextMenu3, reinterpret_cast<void**>(&menu3));
        // An object without one of these interfaces leaves that pointer null, and the null is
        // handed on as well.
        dock->SetShellMenuHandler(2, menu2);
        dock->SetShellMenuHandler(3, menu3);
    }
    return shell;
}

// The order of the calls is the order on screen: shell entries, settings sub-menu, item commands.
bool ZTDockItem::BuildContextMenu(HMENU menu)
{
    IContextMenu* shell = BuildShellMenu(menu);
    if (shellMenu)
        shellMenu->Release();
    // The reference from BuildShellMenu moves in here and outlives this call. A null result
    // replaces the old object too, so no earlier shell menu stays behind.
    shellMenu = shell;
    if (!dock)
        return true;

    // A separator's own menu gives access to the settings. Without a separator on the dock, each
    // item has to offer them.
    if (!dock->HasSeparator() || dock->options->showSettingsAllItems) {
        HMENU settings = ::CreatePopupMenu();
        FillSettingsMenu(settings);
        CheckPosition(dock->position, ::GetSubMenu(settings, kPositionSubMenu));
        // Once appended, the popup belongs to the menu and is destroyed along with it.
        AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(settings), kSettingsSubMenuText);
    }
    ZTDockMenu* menus = dock->GetDockMenu();
    CopyMenu(menu, menus ? menus->GetItemCommandsMenu() : nullptr);
    // States are set after the copy because a lookup by command needs the entries to be in place.
    EnableMenuItem(menu, ID_ITEM_KEEP, MF_BYCOMMAND | (savable ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(menu, ID_ITEM_CLOSE_APPLICATION, MF_BYCOMMAND | (running ? MF_ENABLED : MF_GRAYED));
    return true;
}

void ZTDockItem::FillSettingsMenu(HMENU menu)
{
    if (!dock)
        return;
    ZTDockMenu* menus = dock->GetDockMenu();
    CopyMenu(menu, menus ? menus->GetDockSettingsMenu() : nullptr);
    const ZTDockOptions& settings = *dock->options;
    // Clears as well as sets, since CopyMenu carries the check marks of the source over.
    const auto check = [menu](UINT command, bool on) {
        CheckMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    };
    check(ID_DOCK_MAGNIFICATION, settings.magnification);
    check(ID_DOCK_ALWAYS_ON_TOP, settings.alwaysOnTop);
    check(ID_DOCK_LOCKED, settings.locked);
    check(ID_DOCK_AUTOHIDE, settings.automaticHide);
    check(ID_DOCK_MINIMIZE_TO_DOCK, settings.minimizeToDock);
    const UINT editing = MF_BYCOMMAND | (settings.locked ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(menu, ID_DOCK_ADD_SEPARATOR, editing);
    EnableMenuItem(menu, ID_ITEM_REMOVE, editing);
    EnableMenuItem(menu, ID_DOCK_ADD_DOCKLET, editing);
}

// Marks one position as chosen. Position 10, for example, picks ID_POSITION_RIGHT_CENTER from the
// table. A null menu, as GetSubMenu returns for an entry without a popup, is ignored.
void ZTDockItem::CheckPosition(int position, HMENU menu)
{
    if (!IsMenu(menu) || position < 0 || position > 11)
        return;
    // The radio group is the range of the ids this menu holds.
    UINT lowest = 0xFFFFFFFF;
    UINT highest = 0;
    const int items = GetMenuItemCount(menu);
    for (int i = 0; i < items; ++i) {
        const UINT id = GetMenuItemID(menu, i);
        // GetMenuItemID gives 0 for a separator and 0xFFFFFFFF for an entry that opens a sub-menu.
        // Either would stretch the range far beyond the real commands.
        if (id == 0 || id == 0xFFFFFFFF)
            continue;
        lowest = id < lowest ? id : lowest;
        highest = id > highest ? id : highest;
    }
    if (highest == 0)
        return;
    CheckMenuRadioItem(menu, lowest, highest, kPositionCommands[position], MF_BYCOMMAND);
}

void ZTDockItem::CopyMenu(HMENU target, HMENU source)
{
    if (!IsMenu(target) || !IsMenu(source))
        return;
    const int items = GetMenuItemCount(source);
    if (items <= 0)
        return;
    // Divides the new block from what is already there; an empty target gets no separator at its
    // top.
    if (GetMenuItemCount(target) > 0)
        AppendMenuW(target, MF_SEPARATOR, 0, nullptr);
    for (int i = 0; i < items; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_BITMAP | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(source, i, TRUE, &info))
            continue;
        const CString text = tolvane::MenuItemText(source, i);
        // Popups of a menu resource carry id 0, so the sub-menu test comes first.
        if (info.hSubMenu) {
            // The source's popup cannot be shared: destroying the target would destroy it too.
            // Each level therefore gets a popup of its own, filled by the same method.
            HMENU copy = ::CreatePopupMenu();
            CopyMenu(copy, info.hSubMenu);
            AppendMenuW(target, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(copy), text);
            continue;
        }
        if (info.wID == 0) {
            AppendMenuW(target, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        AppendMenuW(target, MF_STRING, info.wID, text);
        MENUITEMINFOW copied{};
        copied.cbSize = sizeof(copied);
        copied.fMask = MIIM_STATE;
        copied.fState = info.fState & (MFS_GRAYED | MFS_DISABLED | MFS_CHECKED);
        // Either bit is enough: a state of 2 passes the test and becomes 3, so a disabled entry
        // also looks gray.
        if (copied.fState & MFS_DISABLED)
            copied.fState |= MFS_GRAYED;
        if (info.hbmpItem) {
            copied.fMask |= MIIM_BITMAP;
            // The handle is shared, not duplicated, so the bitmap must outlive both menus.
            copied.hbmpItem = info.hbmpItem;
        }
        // By position: the same id may already stand elsewhere in the target.
        SetMenuItemInfoW(target, GetMenuItemCount(target) - 1, TRUE, &copied);
    }
}

// DestroyMenu takes nested popups along, so one level of looping is enough. The menu itself is not
// destroyed.
void ZTDockItem::DestroySubMenus(HMENU menu)
{
    if (!IsMenu(menu))
        return;
    const int items = GetMenuItemCount(menu);
    for (int i = 0; i < items; ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i))
            DestroyMenu(sub);
    }
}
