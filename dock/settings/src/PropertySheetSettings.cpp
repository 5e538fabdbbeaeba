// The settings sheet: pages, its two buttons and the closing save.
#include "settings/PropertySheetSettings.h"

#include "engine/ZTDockWnd.h"
#include "settings/DlgAbout.h"
#include "settings/PageControls.h"
#include "settings/SheetButtonLayout.h"

namespace {

constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

} // namespace

CPropertySheetSettings::CPropertySheetSettings(const wchar_t* caption, CPropertySheetSettings** owner)
    : WTL::CPropertySheetImpl<CPropertySheetSettings>(caption), owner(owner)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(appearancePage);
    AddPage(positionPage);
    AddPage(behaviorPage);
    AddPage(labelPage);
    AddPage(exclusionsPage);
    AddPage(menuPage);
    AddPage(performancePage);
}

void CPropertySheetSettings::Refresh()
{
    exclusionsPage.FillList();
    positionPage.Refresh();
}

void CPropertySheetSettings::OnSheetInitialized()
{
    for (int id : {IDOK, IDCANCEL})
        ::ShowWindow(GetDlgItem(id), SW_HIDE);
}

HWND CPropertySheetSettings::CreateButton(const wchar_t* text, const RECT& place, HFONT font)
{
    HWND button = ::CreateWindowExW(0, L"BUTTON", text, kButtonStyle, place.left, place.top, place.right - place.left,
                                    place.bottom - place.top, m_hWnd, nullptr, kit::GetModule().GetModuleInstance(),
                                    nullptr);
    if (button)
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return button;
}

void CPropertySheetSettings::CreateButtons()
{
    // The sheet has no owner: it is centred on the work area.
    CenterWindow();
    RECT client = {};
    GetClientRect(&client);
    const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // At more dots per inch the sheet's text grows; the buttons grow with it.
    HDC dc = GetDC();
    const int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 0;
    if (dc)
        ReleaseDC(dc);
    const settings::SheetButtonRects places = settings::PlaceSheetButtons(client, dpi);
    aboutButton = CreateButton(L"About...", places.about, font);
    okButton = CreateButton(L"Ok", places.ok, font);
}

LRESULT CPropertySheetSettings::OnShowWindow(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    handled = FALSE;
    if (wParam && buttonsPending) {
        buttonsPending = false;
        CreateButtons();
    }
    return 0;
}

LRESULT CPropertySheetSettings::OnCommand(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    const auto from = reinterpret_cast<HWND>(lParam);
    if (from && from == aboutButton) {
        CDlgAbout::Show();
        return 0;
    }
    if (from && from == okButton) {
        DestroyWindow();
        return 0;
    }
    handled = FALSE;
    return 0;
}

void CPropertySheetSettings::OnFinalMessage(HWND)
{
    // Once the dock has begun to shut down its items are unloaded: the model then saves
    // nothing, so the item list keeps every docklet.
    try {
        if (ZTDockWnd* dock = settings::FetchDockWindow())
            dock->SaveIfAutoSave(true, true);
    } catch (...) {
    }
    if (owner && *owner == this)
        *owner = nullptr;
    delete this;
}
