// The settings sheet on a running dock: one sheet at a time, its caption, tabs and buttons,
// how it closes and what closing saves, and closing after the dock began to shut down.
#include "SheetFixture.h"

#include <string>
#include <vector>

#include "RealInput.h"
#include "kit/CommonDialogs.h"

namespace {

// Drives one settings sheet through opening, tab changes, its own buttons and closing, and
// compares windows, options and files with what is expected. Each test opens the sheet through the
// fixture and then works on its window handle. The helpers read texts, count buttons and close the
// sheet in one of three ways. Messages that are posted take effect only when the test pumps, while
// sent ones are handled before the call returns.
std::wstring WindowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::vector<std::wstring> TabTexts(HWND sheet)
{
    HWND tabs = PropSheet_GetTabControl(sheet);
    std::vector<std::wstring> texts;
    for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
        wchar_t text[64] = {};
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        // The size counts the terminator, so a tab text is compared up to 63 characters.
        item.cchTextMax = 64;
        TabCtrl_GetItem(tabs, i, &item);
        texts.push_back(text);
    }
    return texts;
}

// The sheet's own children with that text.
int CountButtons(HWND sheet, const wchar_t* text)
{
    int count = 0;
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (WindowText(child) == text)
            ++count;
    }
    return count;
}

TEST_F(SheetFixture, OneSheetWithItsCaptionTabsAndButtons)
{
    ASSERT_NE(OpenSheet(), nullptr);
    HWND window = sheet->m_hWnd;
    EXPECT_EQ(dialogs->ShowSettingsSheet(), window) << "a second request brings the same sheet forward";
    EXPECT_EQ(dialogs->GetSettingsSheet(), sheet);
    EXPECT_EQ(dialogs->SettingsSheetWindow(), window);

    CString caption;
    caption.LoadString(IDS_SETTINGS_CAPTION);
    EXPECT_EQ(WindowText(window), std::wstring(caption));
    EXPECT_EQ(TabTexts(window), (std::vector<std::wstring>{L"Appearance", L"Position", L"Behavior", L"Label", L"Exclusions", L"Menu",
                                                   L"Performance"}));
    // These are the property sheet's standard buttons, found by their identifiers; the sheet shows
    // okButton in their place.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDOK)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDCANCEL)));

    // Showing the sheet again must not add a second pair of buttons, hence the counts after three
    // rounds.
    for (int cycle = 0; cycle < 3; ++cycle) {
        ShowWindow(window, SW_HIDE);
        ShowWindow(window, SW_SHOW);
        PumpPending();
    }
    EXPECT_EQ(CountButtons(window, L"About..."), 1);
    EXPECT_EQ(CountButtons(window, L"Ok"), 1);
    RECT client = {};
    GetClientRect(window, &client);
    RECT ok = {};
    GetWindowRect(sheet->okButton, &ok);
    // GetWindowRect gives screen coordinates. The rectangle is passed as two points, its corners,
    // to bring it into the sheet's client area.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&ok), 2);
    // In a client area of 400 x 300 the button spans 314 to 394 across and 272 to 294 down, which
    // leaves 6 pixels to the right and below.
    EXPECT_EQ(ok.left, client.right - 86);
    EXPECT_EQ(ok.right - ok.left, 80);
    EXPECT_EQ(ok.top, client.bottom - 28);
    EXPECT_EQ(ok.bottom, client.bottom - 6);
    // With both identifiers 0, a click can be told apart only by the button handle in lParam,
    // which is why the tests send it along.
    EXPECT_EQ(GetDlgCtrlID(sheet->okButton), 0);
    EXPECT_EQ(GetDlgCtrlID(sheet->aboutButton), 0);
    EXPECT_EQ(SendMessageW(sheet->okButton, WM_GETFONT, 0, 0), SendMessageW(window, WM_GETFONT, 0, 0));
}

// A key user tabs from the row of tabs into the page shown, on every tab: the sheet's own
// buttons come after the page's controls, not before them.
TEST_F(SheetFixture, TabFromTheTabsGoesIntoThePage)
{
    ASSERT_NE(OpenSheet(), nullptr);
    HWND window = sheet->m_hWnd;
    SetForegroundWindow(window);
    for (int tab = 0; tab < 7; ++tab) {
        ShowTab(tab);
        HWND page = PropSheet_GetCurrentPageHwnd(window);
        ASSERT_NE(page, nullptr);
        // The focus goes back to the row of tabs in every round, since the previous key press
        // moved it into a page.
        SetFocus(PropSheet_GetTabControl(window));
        settings::test::PressKey(VK_TAB);
        HWND focus = GetFocus();
        EXPECT_TRUE(IsChild(page, focus)) << "tab " << tab << ": Tab went to control " << GetDlgCtrlID(focus)
                                          << (focus == sheet->aboutButton ? ", the About button" : "");
    }
}

// The modal box the "About..." button opened, closed again at once.
HWND openedModal = nullptr;
// The command is posted, not sent, so it waits in the queue until the box's own message loop
// fetches it.
void CloseModal(HWND dialog)
{
    openedModal = dialog;
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(SheetFixture, AboutOpensTheAboutBoxOverTheSheet)
{
    ASSERT_NE(OpenSheet(), nullptr);
    SetActiveWindow(sheet->m_hWnd);
    // Cleared first, so that a handle left from an earlier run cannot satisfy the check below.
    openedModal = nullptr;
    kit::SetModalDialogHook(&CloseModal);
    SendMessageW(sheet->m_hWnd, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(sheet->aboutButton));
    // Removed at once, so that modal boxes opened later are not closed by it.
    kit::SetModalDialogHook(nullptr);
    ASSERT_NE(openedModal, nullptr);
    EXPECT_TRUE(IsWindow(sheet->m_hWnd)) << "the sheet stays open";
}

TEST_F(SheetFixture, RefreshLeavesATabNeverShownAlone)
{
    ASSERT_NE(OpenSheet(), nullptr);
    options->position = 7;
    dialogs->RefreshSettingsSheet();
    // A page gets its window when its tab is first shown. The refresh must neither create one
    // early nor write a page's values over the position set above.
    EXPECT_EQ(sheet->positionPage.m_hWnd, nullptr);
    EXPECT_EQ(sheet->exclusionsPage.m_hWnd, nullptr);
    EXPECT_EQ(options->position, 7);
}

enum class Closing { OkButton, CloseBox, Escape };

// The button and the close box are handled inside the call. Escape is only posted, because the
// message loop has to see the key to treat it as a dialog key, so the caller must pump before the
// window goes.
void Close(CPropertySheetSettings& sheet, Closing way)
{
    HWND window = sheet.m_hWnd;
    switch (way) {
    case Closing::OkButton:
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(sheet.okButton));
        break;
    case Closing::CloseBox:
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Closing::Escape:
        SetForegroundWindow(window);
        SetFocus(PropSheet_GetTabControl(window));
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageW(GetFocus(), WM_KEYUP, VK_ESCAPE, 0);
        break;
    }
}

TEST_F(SheetFixture, ClosingSavesTheThreeFilesOnlyWithSaveOnChange)
{
    const wchar_t* files[] = {L"Tolvane.conf", L"itemlist.conf", L"excluded.conf"};
    for (Closing way : {Closing::OkButton, Closing::CloseBox, Closing::Escape}) {
        for (bool saveOnChange : {true, false}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(way) << " saveOnChange " << saveOnChange);
            options->saveOnChange = saveOnChange;
            ASSERT_NE(OpenSheet(), nullptr);
            HWND window = sheet->m_hWnd;
            // Deleted after opening and before closing, so a file found afterwards can only come
            // from the closing save.
            for (const wchar_t* name : files)
                DeleteAppFile(name);
            Close(*sheet, way);
            EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
            // The dialogs must have let go of the closed sheet, because the next of the six rounds
            // opens a new one.
            EXPECT_EQ(dialogs->GetSettingsSheet(), nullptr);
            for (const wchar_t* name : files)
                EXPECT_EQ(FileExists(name), saveOnChange) << static_cast<const wchar_t*>(CString(name));
        }
    }
}

TEST_F(SheetFixture, AfterShutDownBeganTheClosingSaveWritesNothing)
{
    options->saveOnChange = true;
    ASSERT_NE(OpenSheet(), nullptr);
    // The flag is set before anything closes, so the save is refused although saveOnChange is on.
    dock->SetShuttingDown();
    dialogs->HideAll();
    // HideAll only hides: the sheet's window still exists here and goes with the application
    // below.
    EXPECT_FALSE(IsWindowVisible(sheet->m_hWnd));
    for (const wchar_t* name : {L"Tolvane.conf", L"itemlist.conf", L"excluded.conf"})
        DeleteAppFile(name);
    // The application's destructor destroys the sheet, whose final message deletes it.
    app.reset();
    for (const wchar_t* name : {L"Tolvane.conf", L"itemlist.conf", L"excluded.conf"})
        EXPECT_FALSE(FileExists(name)) << static_cast<const wchar_t*>(CString(name));
}

} // namespace
