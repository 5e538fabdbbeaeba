// A running dock for the settings sheet tests: an application object on the test program
// folder (a copy of the dock's program folder with extra themes and effect plug-ins), its
// language library, its dock window and the settings dialogs. Each test starts from the
// shipped settings files.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

#include "PageMessages.h"
#include "engine/CZTDockApp.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ZTDockOptions.h"
#include "settings/PropertySheetSettings.h"
#include "settings/SettingsDialogs.h"

class SheetFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Handles the thread's messages through the modeless routing, as the dock's loop does:
    // what waits now, or until the condition holds (false when it still does not in 5 s).
    static void PumpPending();
    template <typename Condition>
    static bool PumpUntil(Condition&& condition)
    {
        return settings::test::PumpRoutedUntil(condition);
    }

    // Opens the sheet through the dialogs and lets it show; null when it failed.
    CPropertySheetSettings* OpenSheet();
    // Makes the tab current, so that its page window exists.
    void ShowTab(int index);

    // The program folder's file; whether it exists.
    static CString AppFile(const wchar_t* name);
    static bool FileExists(const wchar_t* name);
    static void DeleteAppFile(const wchar_t* name);

    // Sends a page the up-down notification an arrow would send.
    static LRESULT SendUpDown(HWND page, int upDownId, int position, int delta);
    // Sends a page the custom-draw notification a trackbar sends when it paints.
    static void SendTrackbarDrawn(HWND page, int trackbarId);
    // Whether the edit control shows the text whole, in its own font, inside its margins.
    static bool EditShowsWhole(HWND edit, const wchar_t* text);

    std::unique_ptr<CZTDockApp> app;
    ZTDockOptions* options = nullptr;
    ZTDockWnd* dock = nullptr;
    settings::SettingsDialogs* dialogs = nullptr;
    CPropertySheetSettings* sheet = nullptr;
};

// The sheet open on one tab, with saving on change set as given; page is the tab's window.
template <int tab, bool saveOnChange>
class TabFixture : public SheetFixture
{
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        if (HasFatalFailure())
            return;
        options->saveOnChange = saveOnChange;
        ASSERT_NE(OpenSheet(), nullptr);
        ShowTab(tab);
        page = PropSheet_GetCurrentPageHwnd(sheet->m_hWnd);
        ASSERT_NE(page, nullptr);
    }

    HWND page = nullptr;
};
