// A dock model with the parts of the dock window that items reach through it: the dock menu
// of the built language library, a window handle, and recorders for the shell-menu handlers
// and the windows it is asked to activate. Item tests run on it without a dock window.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "engine/ZTDock.h"
#include "engine/ZTDockMenu.h"

namespace tolvane::test {

class MenuDock : public ZTDock {
public:
    explicit MenuDock(ZTDockOptions* options) : ZTDock(options, nullptr)
    {
        while (count > 0)
            RemoveItem(0);
    }
    ~MenuDock() override
    {
        for (IContextMenu*& handler : handlers)
            if (handler)
                handler->Release();
    }

    ZTDockMenu* GetDockMenu() override { return menus; }
    HWND GetWindowHandle() override { return window; }
    void ActivateWindow(HWND hwnd) override { activated.push_back(hwnd); }
    void SetShellMenuHandler(int kind, IContextMenu* menu) override
    {
        if (kind != 2 && kind != 3)
            return;
        IContextMenu*& slot = handlers[kind - 2];
        if (menu)
            menu->AddRef();
        if (slot)
            slot->Release();
        slot = menu;
        if (menu)
            ++handlersSet;
    }

    ZTDockMenu* menus = nullptr;
    HWND window = nullptr;
    std::vector<HWND> activated;
    IContextMenu* handlers[2] = {};
    int handlersSet = 0;
};

} // namespace tolvane::test
