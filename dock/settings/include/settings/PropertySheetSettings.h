// The dock's modeless settings sheet: the settings pages in tab order, its own "About..."
// and "Ok" buttons in place of the standard ones, and the save of the options and item lists
// when its window is finally destroyed. Pages apply every change at once, so closing it
// undoes nothing.
#pragma once

#include <windows.h>

#include "kit/PropertySheet.h"
#include "settings/PageAppearance.h"
#include "settings/PageBehavior.h"
#include "settings/PageExclusions.h"
#include "settings/PageLabel.h"
#include "settings/PageMenu.h"
#include "settings/PagePerformance.h"
#include "settings/PagePosition.h"

class CPropertySheetSettings : public WTL::CPropertySheetImpl<CPropertySheetSettings>
{
public:
    // owner is the field that holds the open sheet; the final message clears it.
    CPropertySheetSettings(const wchar_t* caption, CPropertySheetSettings** owner);

    // The pages show the dock's exclusions and position again; a page never shown yet
    // is left alone.
    void Refresh();

    // The standard OK and Cancel buttons are hidden (they still close the sheet by keyboard).
    void OnSheetInitialized();

    BEGIN_MSG_MAP(CPropertySheetSettings)
        MESSAGE_HANDLER(WM_SHOWWINDOW, OnShowWindow)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        CHAIN_MSG_MAP(WTL::CPropertySheetImpl<CPropertySheetSettings>)
    END_MSG_MAP()

    CPageAppearance appearancePage;
    CPagePosition positionPage;
    CPageBehavior behaviorPage;
    CPageLabel labelPage;
    CPageExclusions exclusionsPage;
    CPageMenu menuPage;
    CPagePerformance performancePage;
    HWND aboutButton = nullptr;
    HWND okButton = nullptr;
    bool buttonsPending = true;

protected:
    void OnFinalMessage(HWND window) override;

private:
    LRESULT OnShowWindow(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCommand(UINT, WPARAM, LPARAM, BOOL&);

    void CreateButtons();
    HWND CreateButton(const wchar_t* text, const RECT& place, HFONT font);

    CPropertySheetSettings** owner;
};
