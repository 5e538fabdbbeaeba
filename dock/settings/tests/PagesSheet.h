// A modeless sheet holding the exclusions, menu and performance pages, opened on the dock
// of DockAppEnvironment, with a loop that routes messages as the dock's own loop does.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "PageMessages.h"
#include "kit/PropertySheet.h"
#include "settings/PageExclusions.h"
#include "settings/PageMenu.h"
#include "settings/PagePerformance.h"

class PagesSheet : public WTL::CPropertySheetImpl<PagesSheet>
{
public:
    enum Tab { kExclusionsTab, kMenuTab, kPerformanceTab };

    PagesSheet() : CPropertySheetImpl(L"Pages under test")
    {
        AddPage(exclusionsPage);
        AddPage(menuPage);
        AddPage(performancePage);
    }
    ~PagesSheet() override
    {
        if (IsWindow())
            DestroyWindow();
    }
    BEGIN_MSG_MAP(PagesSheet)
        CHAIN_MSG_MAP(WTL::CPropertySheetImpl<PagesSheet>)
    END_MSG_MAP()

    // Creates the sheet and shows a tab (its page window exists from then on).
    HWND Open(Tab tab)
    {
        HWND window = Create();
        if (window)
            ShowTab(tab);
        return window;
    }
    void ShowTab(Tab tab)
    {
        ::SendMessageW(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        settings::test::PumpRoutedUntil([&] {
            HWND page = PropSheet_GetCurrentPageHwnd(m_hWnd);
            return page && PropSheet_HwndToIndex(m_hWnd, page) == tab;
        });
    }

    // Handles, through the routing, the messages that wait for the thread now.
    static void PumpPending() { settings::test::PumpRoutedPending(); }

    // A control's command as the control itself sends it to its page.
    static void Command(HWND page, int id, WORD code)
    {
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
    }

    CPageExclusions exclusionsPage;
    CPageMenu menuPage;
    CPagePerformance performancePage;
};
