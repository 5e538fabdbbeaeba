// The running dock of the settings sheet tests.
#include "SheetFixture.h"

#include "kit/MessageLoop.h"

CString SheetFixture::AppFile(const wchar_t* name) { return CString(SHEET_APP_FOLDER) + name; }

bool SheetFixture::FileExists(const wchar_t* name)
{
    return GetFileAttributesW(AppFile(name)) != INVALID_FILE_ATTRIBUTES;
}

void SheetFixture::DeleteAppFile(const wchar_t* name) { DeleteFileW(AppFile(name)); }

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
    Pump(2);
}

void SheetFixture::Pump(int rounds)
{
    CMessageLoop loop;
    for (int i = 0; i < rounds; ++i) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!loop.PreTranslateMessage(&message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        Sleep(5);
    }
}

CPropertySheetSettings* SheetFixture::OpenSheet()
{
    HWND window = dialogs->ShowSettingsSheet();
    if (!window)
        return nullptr;
    ShowWindow(window, SW_SHOW);
    Pump();
    sheet = dialogs->GetSettingsSheet();
    return sheet;
}

void SheetFixture::ShowTab(int index)
{
    PropSheet_SetCurSel(sheet->m_hWnd, nullptr, index);
    Pump(3);
}

LRESULT SheetFixture::SendUpDown(HWND page, int upDownId, int position, int delta)
{
    NMUPDOWN change = {};
    change.hdr.hwndFrom = GetDlgItem(page, upDownId);
    change.hdr.idFrom = static_cast<UINT_PTR>(upDownId);
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = position;
    change.iDelta = delta;
    return SendMessageW(page, WM_NOTIFY, static_cast<WPARAM>(upDownId), reinterpret_cast<LPARAM>(&change));
}

void SheetFixture::SendTrackbarDrawn(HWND page, int trackbarId)
{
    NMCUSTOMDRAW draw = {};
    draw.hdr.hwndFrom = GetDlgItem(page, trackbarId);
    draw.hdr.idFrom = static_cast<UINT_PTR>(trackbarId);
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = CDDS_PREPAINT;
    SendMessageW(page, WM_NOTIFY, static_cast<WPARAM>(trackbarId), reinterpret_cast<LPARAM>(&draw));
}
