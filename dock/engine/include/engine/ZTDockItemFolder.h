// The folder item: a shortcut to a folder whose long press shows the folder's contents as a
// pop-up menu, sub-folders filled as they open.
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

    CZTMenu folderMenu;

private:
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    void OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
};
