// The running dock of the settings sheet tests.
#include "SheetFixture.h"


// Starts a dock on freshly copied settings files and drives its settings sheet through window
// messages. SetUp fills app first, then options, dock and dialogs, which are plain pointers
// obtained from it. OpenSheet needs dialogs and sets sheet, and ShowTab needs that sheet, so tests
// call them in this order.
CString SheetFixture::AppFile(const wchar_t* name) { return CString(SHEET_APP_FOLDER) + name; }

bool SheetFixture::FileExists(const wchar_t* name)
{
    return GetFileAttributesW(AppFile(name)) != INVALID_FILE_ATTRIBUTES;
}

void SheetFixture::DeleteAppFile(const wchar_t* name) { DeleteFileW(AppFile(name)); }

// A failed assertion leaves SetUp at once, so the pointers assigned further down stay null.
void SheetFixture::SetUp()
{
    // The settings files as shipped; no exclusion list yet.
    for (const wchar_t* name : {L"Tolvane.conf", L"itemlist.conf"})
        ASSERT_TRUE(CopyFileW(CString(SHIPPED_FOLDER) + name, AppFile(name), FALSE));
    DeleteAppFile(L"excluded.conf");

    app = std::make_unique<CZTDockApp>();
    options = app->GetOptions();
    options->appFolder = SHEET_APP_FOLDER;
    ASSERT_TRUE(options->Load()) << static_cast<const wchar_t*>(options->GetErrorText());
    ASSERT_TRUE(app->LoadLanguage());
    ASSERT_TRUE(app->CreateDockWindow(options));
    dock = app->GetDockWindow();
    app->SetDialogs(std::make_unique<settings::SettingsDialogs>());
    dialogs = static_cast<settings::SettingsDialogs*>(app->GetDialogs());
}

void SheetFixture::TearDown()
{
    app.reset();
    // Handles what the destruction left in the thread's queue, so that the next test does not
    // receive it.
    PumpPending();
}

void SheetFixture::PumpPending() { settings::test::PumpRoutedPending(); }

CPropertySheetSettings* SheetFixture::OpenSheet()
{
    HWND window = dialogs->ShowSettingsSheet();
    if (!window)
        return nullptr;
    ShowWindow(window, SW_SHOW);
    PumpPending();
    sheet = dialogs->GetSettingsSheet();
    return sheet;
}

void SheetFixture::ShowTab(int index)
{
    PropSheet_SetCurSel(sheet->m_hWnd, nullptr, index);
    // The index is compared as well, because until the switch is done the current page can still
    // be the previous tab's.
    PumpUntil([&] {
        HWND page = PropSheet_GetCurrentPageHwnd(sheet->m_hWnd);
        return page && PropSheet_HwndToIndex(sheet->m_hWnd, page) == index && IsWindowVisible(page);
    });
}

LRESULT SheetFixture::SendUpDown(HWND page, int upDownId, int position, int delta)
{
    return settings::test::SendUpDown(page, upDownId, position, delta);
}

void SheetFixture::SendTrackbarDrawn(HWND page, int trackbarId) { settings::test::SendTrackbarDrawn(page, trackbarId); }

// EM_GETRECT gives the area inside the margins. The text must be narrower than it: in 100 pixels,
// 99 fits and 100 does not.
bool SheetFixture::EditShowsWhole(HWND edit, const wchar_t* text)
{
    RECT shown = {};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
    HDC dc = GetDC(edit);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    return size.cx < shown.right - shown.left;
}
