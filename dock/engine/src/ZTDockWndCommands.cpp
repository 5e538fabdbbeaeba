// The dock window's commands: routing (the item under the menu first, then positions, the
// shell menu's range and the dock's own table), the toggles with their edge check, item
// commands and opening the dialogs.
#include "engine/CZTDockApp.h"
#include "engine/DockCommandRules.h"
#include "engine/DockDialogs.h"
#include "engine/HookLibraryCalls.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemFactory.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ShellLaunch.h"
#include "foundation/WindowUtils.h"
#include "foundation/ZTDockOptions.h"

using namespace tolvane;

namespace {
constexpr int kSeparatorType = 1;
}

DockDialogs* ZTDockWnd::Dialogs() const
{
    if (dialogs)
        return dialogs;
    CZTDockApp* app = CZTDockApp::Instance();
    return app ? app->GetDialogs() : nullptr;
}

LRESULT ZTDockWnd::OnCommand(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    if (wParam != 0) {
        // Item menus, docklet menus and folder menus answer their own commands first.
        if (ZTDockItem* item = GetItem(menuItemIndex)) {
            const LRESULT answer = item->HandleMessage(WM_COMMAND, wParam, lParam);
            if (answer != 0) {
                menuItemIndex = -1;
                windowToActivate = nullptr;
                swallowNextClick = false;
                return answer;
            }
        }
    }
    windowToActivate = nullptr;
    swallowNextClick = false;

    const UINT id = LOWORD(wParam);
    switch (RouteCommand(id)) {
    case CommandRoute::Position:
        ApplyPosition(PositionForCommand(id));
        return 0;
    case CommandRoute::ShellMenu:
        if (ZTDockItem* item = GetItem(menuItemIndex); item && item->shellMenu)
            InvokeContextMenuCommand(item->shellMenu, id, SW_SHOWNORMAL);
        return 0;
    case CommandRoute::Table:
        break;
    }
    if (!RunTableCommand(id))
        handled = FALSE;
    return 0;
}

bool ZTDockWnd::RunTableCommand(UINT id)
{
    ZTDockItem* menuItem = GetItem(menuItemIndex);
    DockDialogs* dockDialogs = Dialogs();
    switch (id) {
    case ID_DOCK_EXIT:
        Shutdown();
        return true;
    // Items added, kept, excluded or removed from the menu are saved as a drag's changes are:
    // a dock that ends without its shut-down keeps them.
    case ID_DOCK_ADD_SEPARATOR:
        AddSeparator();
        SaveIfAutoSave(false, true);
        return true;
    case ID_DOCK_ADD_DOCKLET:
        if (dockDialogs)
            OpenModeless(dockDialogs->ShowAddDocklet());
        return true;
    case ID_DOCK_LANGUAGE:
        if (dockDialogs)
            OpenModeless(dockDialogs->ShowLanguage());
        return true;
    case ID_DOCK_SETTINGS:
        SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
        if (dockDialogs)
            OpenModeless(dockDialogs->ShowSettingsSheet());
        return true;
    case ID_ITEM_PROPERTIES:
        if (dockDialogs) {
            // Kept, so that the dock window closes it when it goes.
            itemPropertiesDialog = dockDialogs->ShowItemProperties(menuItem);
            OpenModeless(itemPropertiesDialog);
        }
        return true;
    case ID_DOCK_MAGNIFICATION:
        options->magnification = !options->magnification;
        ApplySettings(-1, false);
        CheckEdge();
        return true;
    // A setting changed from the menu is saved as one changed on the settings sheet: the
    // magnification and the positions through ApplySettings, these toggles here.
    case ID_DOCK_ALWAYS_ON_TOP:
        options->alwaysOnTop = !options->alwaysOnTop;
        SetWindowPos(options->alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
        SaveIfAutoSave(true, false);
        CheckEdge();
        return true;
    case ID_DOCK_LOCKED:
        options->locked = !options->locked;
        SaveIfAutoSave(true, false);
        CheckEdge();
        return true;
    case ID_DOCK_AUTOHIDE:
        options->automaticHide = !options->automaticHide;
        SaveIfAutoSave(true, false);
        CheckEdge();
        return true;
    case ID_DOCK_MINIMIZE_TO_DOCK:
        options->minimizeToDock = !options->minimizeToDock;
        hooks::SetMinimizeToDock(options->minimizeToDock);
        SaveIfAutoSave(true, false);
        return true;
    case ID_ITEM_KEEP:
        if (menuItem)
            menuItem->savable = true; // written to the item list from now on
        SaveIfAutoSave(false, true);
        return true;
    case ID_ITEM_EXCLUDE:
        if (menuItem) {
            ExcludeItem(menuItem);
            SlideOut(menuItemIndex);
            // The item sliding out is left out of the list.
            SaveIfAutoSave(false, true);
            if (dockDialogs)
                dockDialogs->RefreshSettingsSheet();
        }
        return true;
    case ID_ITEM_REMOVE:
        RemoveMenuItem();
        SaveIfAutoSave(false, true);
        return true;
    case ID_ITEM_CLOSE_APPLICATION:
        if (menuItem) {
            // Posted: a hung program must not freeze the dock.
            if (HWND main = FindExeMainWindow(menuItem->GetShellPath()))
                ::PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return true;
    default:
        return false;
    }
}

void ZTDockWnd::ApplyPosition(int newPosition)
{
    options->position = newPosition;
    // The model's position first: the margin's sign depends on the edge it is for.
    position = newPosition;
    SetPositionMargin(options->positionMargin);
    ApplySettings(newPosition, false);
    if (DockDialogs* dockDialogs = Dialogs())
        dockDialogs->RefreshSettingsSheet();
    CheckEdge();
}

void ZTDockWnd::CheckEdge() { UpdateEdgeState(MessagePoint()); }

void ZTDockWnd::OpenModeless(HWND window)
{
    if (!window)
        return; // a failed creation is not reported
    if (!(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW)) {
        // A taskbar button of its own.
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, ::GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_APPWINDOW);
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    ::ShowWindow(window, SW_SHOW);
    ::UpdateWindow(window);
    // The user asked for the dialog: it takes the keyboard now, and the dock, still under the
    // pointer that chose the command, leaves it there until the pointer has left the dock
    // (as after a click that launched a program), instead of pulling the focus back to itself.
    ForceForegroundWindow(window);
    mayTakeFocus = false;
    SetWindowToActivate(window);
}

void ZTDockWnd::AddSeparator()
{
    const int index = algorithm->IndexAt(AxisCoord(menuPoint), false);
    if (!GetItem(index))
        return;
    ZTDockItem* separator = factory->CreateByType(this, kSeparatorType);
    if (!separator)
        return;
    separator->SetPosition(0, maxThickness - RowSmallSize() - edgeInset, false);
    separator->LoadFromSection(nullptr);
    InsertItem(separator, index);
    Relayout(false, -1);
}

void ZTDockWnd::RemoveMenuItem()
{
    // The item under the menu by the index the model keeps in step with the row, not by the
    // menu's point: a slide that ended meanwhile would shift another item under it.
    const int index = menuItemIndex;
    if (!GetItem(index))
        return;
    SetItemWidth(0, index);
    RemoveItemAt(index);
    Relayout(false, -1);
}

void ZTDockWnd::RemoveItemAt(int index)
{
    ZTDockItem* item = GetItem(index);
    if (!item)
        return;
    if (DockDialogs* dockDialogs = Dialogs())
        dockDialogs->ItemRemoved(item);
    RemoveItem(index);
}
