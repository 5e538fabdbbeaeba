// The folder item: a shortcut to a folder whose long press shows the folder's contents as a
// pop-up menu, sub-folders filled as they open. The menu lives while it is shown and until
// the entry chosen from it has been launched.
#pragma once

#include "engine/CZTMenu.h"
#include "engine/ZTDockItem.h"

class ZTDockItemFolder : public ZTDockItem {
public:
    explicit ZTDockItemFolder(tolvane::ZTDock* dock);
    // A copy starts with an empty menu.
    ZTDockItemFolder(const ZTDockItemFolder& other);

    ZTDockItem* Clone() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnMouseEvent(int event, int x, int y, int* handled) override;

    // Fills a menu with the folder's contents; a first id of 0xFFFF restarts the command ids.
    void FillMenu(const wchar_t* folder, CZTMenu& menu, int firstId);

    // The next command id of every folder menu (tests start it near the end of the range).
    static int NextCommandId();
    static void SetNextCommandId(int id);

    // Launches the entry of the filled menu with that id; answers the launch's result, or 1
    // for a sub-menu's entry (never passed on as a shell command).
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);

    CZTMenu folderMenu;

private:
    void OnInitMenuPopup(WPARAM wParam, LPARAM lParam);

    // The entry chosen from the menu, on its way to the dock window as a command; 0 when
    // none. The menu lives until it arrives.
    UINT pendingCommand = 0;
};
