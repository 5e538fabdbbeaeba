// The "Miniaturing" settings page.
#include "MiniaturePropertiesDialog.h"

#include "ExcludeWindowsDlg.h"
#include "WindowColorDialog.h"

#include "PageIds.h"
#include "SettingsStore.h"
#include "SystemUtils.h"
#include "TextUtils.h"
#include "resource.h"

#include <commdlg.h>

#include <vector>

namespace
{

// Carries settings between SettingsStore and the page's controls: Load fills the controls and Save
// writes hotkeys, corners and check boxes back, turning the corner choices into zone masks on the
// way. Gradient colours and the background path take another route: they enter the store as soon
// as they are picked, and the swatches and file box are drawn from there. OnInitDialog has to bind
// the controls before either direction works. These texts must stay in CornerChoice order, because
// a combo index is used directly as the choice value.
const wchar_t* const kChoiceTexts[] = {L"None", L"All", L"Related", L"Desktop"};

// The last colour chosen on the page, for the whole process (black at first).
int s_lastRed = 0, s_lastGreen = 0, s_lastBlue = 0;

bool ChooseFileWithSystemDialog(HWND owner, std::wstring& path)
{
    // The zeroed buffer does double duty: an empty first character tells the dialog there is no
    // initial file name, and the selected path comes back in it.
    std::vector<wchar_t> buffer(32768, L'\0');
    OPENFILENAMEW open = {};
    open.lStructSize = sizeof(open);
    open.hwndOwner = owner;
    // The filter is a list of name and pattern pairs ended by two nulls; the literal's own
    // terminator supplies the second.
    open.lpstrFilter = L"Bitmaps\0*.bmp\0All\0*.*\0";
    open.nFilterIndex = 1;
    open.lpstrFile = buffer.data();
    open.nMaxFile = static_cast<DWORD>(buffer.size());
    open.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // On cancel or failure `path` keeps what the caller passed in.
    if (!GetOpenFileNameW(&open))
        return false;
    path = buffer.data();
    return true;
}

} // namespace

MiniaturePropertiesDialog::MiniaturePropertiesDialog()
    : SettingsPage(IDD_SETTINGS_PAGE), m_chooseFile(ChooseFileWithSystemDialog)
{
}

BOOL MiniaturePropertiesDialog::OnInitDialog()
{
    m_liveUpdateCheck.Bind(m_hWnd, IDC_PAGE_LIVEUPDATE);
    m_upperRightCombo.Bind(m_hWnd, IDC_PAGE_UPPERRIGHT);
    m_upperLeftCombo.Bind(m_hWnd, IDC_PAGE_UPPERLEFT);
    m_lowerLeftCombo.Bind(m_hWnd, IDC_PAGE_LOWERLEFT);
    m_lowerRightCombo.Bind(m_hWnd, IDC_PAGE_LOWERRIGHT);
    m_zoomCheck.Bind(m_hWnd, IDC_PAGE_ZOOM);
    m_allHotkeyButton.Bind(m_hWnd, IDC_PAGE_ALLHOTKEY);
    m_relatedHotkeyButton.Bind(m_hWnd, IDC_PAGE_RELATEDHOTKEY);
    m_desktopHotkeyButton.Bind(m_hWnd, IDC_PAGE_DESKTOPHOTKEY);
    m_prefetchCheck.Bind(m_hWnd, IDC_PAGE_PREFETCH);
    m_gradient1Swatch.Bind(m_hWnd, IDC_PAGE_GRAD1SWATCH);
    m_gradient2Swatch.Bind(m_hWnd, IDC_PAGE_GRAD2SWATCH);
    m_backgroundFileEdit.Bind(m_hWnd, IDC_PAGE_BGFILE);
    m_gradientRadio.Bind(m_hWnd, IDC_PAGE_GRADIENTRADIO);
    m_fileRadio.Bind(m_hWnd, IDC_PAGE_FILERADIO);
    return TRUE;
}

KitComboBox& MiniaturePropertiesDialog::Combo(int corner)
{
    switch (corner)
    {
    case kPageUpperLeft:
        return m_upperLeftCombo;
    case kPageUpperRight:
        return m_upperRightCombo;
    case kPageLowerLeft:
        return m_lowerLeftCombo;
    default:
        return m_lowerRightCombo;
    }
}

CornerChoices MiniaturePropertiesDialog::CurrentChoices()
{
    CornerChoices choices{};
    for (int corner = 0; corner < kPageCornerCount; ++corner)
    {
        const int selected = Combo(corner).CurSel();
        // CurSel is negative when nothing is selected; mapping that to None keeps the array within
        // the CornerChoice values.
        choices[corner] = selected < 0 ? kChoiceNone : selected;
    }
    return choices;
}

void MiniaturePropertiesDialog::ShowChoices(const CornerChoices& choices)
{
    // Windows sends CBN_SELCHANGE for the user's selections, not for ones set by code, so this
    // does not lead back into OnCornerChanged.
    for (int corner = 0; corner < kPageCornerCount; ++corner)
        Combo(corner).SetCurSel(choices[corner]);
}

void MiniaturePropertiesDialog::Load()
{
    for (int corner = 0; corner < kPageCornerCount; ++corner)
    {
        // Emptying the list first lets Load run again without doubling the four entries.
        Combo(corner).ResetContent();
        for (const wchar_t* text : kChoiceTexts)
            Combo(corner).AddString(text);
        Combo(corner).SetCurSel(kChoiceNone);
    }
    SettingsStore& store = SettingsStore::Instance();
    m_allHotkey.FromText(store.Get("nqhotkey").text);
    m_relatedHotkey.FromText(store.Get("nqrelhotkey").text);
    m_desktopHotkey.FromText(store.Get("nqdesktophotkey").text);
    m_allHotkey.ShowOn(m_allHotkeyButton.Handle());
    m_relatedHotkey.ShowOn(m_relatedHotkeyButton.Handle());
    m_desktopHotkey.ShowOn(m_desktopHotkeyButton.Handle());
    m_allZoneCorners = ParseZoneCorners(store.Get("nqhotzone").text);
    m_relatedZoneCorners = ParseZoneCorners(store.Get("nqrelhotzone").text);
    m_desktopZoneCorners = ParseZoneCorners(store.Get("nqdesktophotzone").text);
    m_liveUpdateCheck.SetCheck(store.Get("liveupdate").boolValue);
    m_zoomCheck.SetCheck(store.Get("minizoom").boolValue);
    m_prefetchCheck.SetCheck(store.Get("prefetch").boolValue);
    // Duplicates are cleared only in OnCornerChanged, so a stored zone with two corners shows in
    // both combos, and Save keeps both if no combo is changed.
    ShowChoices(ChoicesFromZones(m_allZoneCorners, m_relatedZoneCorners, m_desktopZoneCorners));
    ShowBackgroundFile();
    // Any stored value other than 1 selects the gradient.
    const bool file = store.Get("bgkind").intValue == 1;
    m_fileRadio.SetCheck(file);
    m_gradientRadio.SetCheck(!file);
}

void MiniaturePropertiesDialog::Save()
{
    // The masks are rebuilt from the combos, not from what Load parsed, so a corner that was
    // stored in two zones is saved only in the one shown.
    const CornerChoices choices = CurrentChoices();
    m_allZoneCorners = ZoneFromChoices(choices, kChoiceAll);
    m_relatedZoneCorners = ZoneFromChoices(choices, kChoiceRelated);
    m_desktopZoneCorners = ZoneFromChoices(choices, kChoiceDesktop);
    SettingsStore& store = SettingsStore::Instance();
    store.Set("nqhotkey", m_allHotkey.ToText());
    store.Set("nqrelhotkey", m_relatedHotkey.ToText());
    store.Set("nqdesktophotkey", m_desktopHotkey.ToText());
    store.Set("nqhotzone", FormatZoneCorners(m_allZoneCorners));
    store.Set("nqrelhotzone", FormatZoneCorners(m_relatedZoneCorners));
    store.Set("nqdesktophotzone", FormatZoneCorners(m_desktopZoneCorners));
    store.Set("liveupdate", m_liveUpdateCheck.IsChecked() ? L"true" : L"false");
    store.Set("minizoom", m_zoomCheck.IsChecked() ? L"true" : L"false");
    store.Set("prefetch", m_prefetchCheck.IsChecked() ? L"true" : L"false");
    store.Set("bgkind", FormatInt(m_fileRadio.IsChecked() ? 1 : 0));
}

void MiniaturePropertiesDialog::OnCornerChanged(int corner)
{
    // The notification arrives after the selection has changed, so this already includes the new
    // choice. If lower left now says All while upper left did too, upper left falls back to None.
    CornerChoices choices = CurrentChoices();
    ResetDuplicateChoices(choices, corner);
    ShowChoices(choices);
}

void MiniaturePropertiesDialog::ChooseGradient(const char* key)
{
    // The chooser starts from the last colour picked for either gradient, not from the one stored
    // under `key`. It works on copies, so a cancel leaves the remembered colour alone.
    int r = s_lastRed, g = s_lastGreen, b = s_lastBlue;
    if (ChooseRgb(m_hWnd, r, g, b))
    {
        s_lastRed = r, s_lastGreen = g, s_lastBlue = b;
        // Written as "255;128;0", the form ParseRgb reads back when the swatch is painted.
        SettingsStore::Instance().Set(key, Format(L"%i;%i;%i", r, g, b));
    }
    // The swatches keep no colour of their own, so a new one appears only when a repaint brings
    // WM_CTLCOLORSTATIC again.
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void MiniaturePropertiesDialog::ChooseBackgroundFile()
{
    std::wstring path;
    // Calling an empty std::function would throw, hence the first test. The full path is stored
    // although the box shows just the base name.
    if (m_chooseFile && m_chooseFile(m_hWnd, path))
        SettingsStore::Instance().Set("miniaturebg", path);
    ShowBackgroundFile();
}

void MiniaturePropertiesDialog::ShowBackgroundFile()
{
    // The box is display only as far as saving goes: Save does not read it, so the stored path
    // changes through the file chooser alone.
    m_backgroundFileEdit.SetText(BackgroundDisplayName(SettingsStore::Instance().Get("miniaturebg").text));
}

INT_PTR MiniaturePropertiesDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDC_PAGE_UPPERLEFT:
        case IDC_PAGE_UPPERRIGHT:
        case IDC_PAGE_LOWERLEFT:
        case IDC_PAGE_LOWERRIGHT:
            // The combos also report events such as opening and closing their lists; those count
            // as handled but must not trigger the duplicate rule.
            if (HIWORD(wParam) == CBN_SELCHANGE)
            {
                const int id = LOWORD(wParam);
                OnCornerChanged(id == IDC_PAGE_UPPERLEFT    ? kPageUpperLeft
                                : id == IDC_PAGE_UPPERRIGHT ? kPageUpperRight
                                : id == IDC_PAGE_LOWERLEFT  ? kPageLowerLeft
                                                            : kPageLowerRight);
            }
            return TRUE;
        case IDC_PAGE_ALLHOTKEY:
            m_allHotkey.Edit(m_hWnd, m_allHotkeyButton.Handle());
            return TRUE;
        case IDC_PAGE_RELATEDHOTKEY:
            m_relatedHotkey.Edit(m_hWnd, m_relatedHotkeyButton.Handle());
            return TRUE;
        case IDC_PAGE_DESKTOPHOTKEY:
            m_desktopHotkey.Edit(m_hWnd, m_desktopHotkeyButton.Handle());
            return TRUE;
        case IDC_PAGE_GRAD1BUTTON:
            ChooseGradient("grad1");
            return TRUE;
        case IDC_PAGE_GRAD2BUTTON:
            ChooseGradient("grad2");
            return TRUE;
        case IDC_PAGE_BROWSE:
            ChooseBackgroundFile();
            return TRUE;
        case IDC_PAGE_EXCLUDE:
        {
            ExcludeWindowsDlg dialog(m_hWnd);
            dialog.DoModal();
            return TRUE;
        }
        case IDC_PAGE_COLORS:
        {
            WindowColorDialog dialog(m_hWnd);
            dialog.DoModal();
            return TRUE;
        }
        }
        break;
    case WM_CTLCOLORSTATIC:
    {
        const HWND control = reinterpret_cast<HWND>(lParam);
        // Every static control on the page sends this message, so the handle decides which are
        // swatches; the others go on to the base class.
        const char* key = control == m_gradient1Swatch.Handle()   ? "grad1"
                          : control == m_gradient2Swatch.Handle() ? "grad2"
                                                                  : nullptr;
        if (!key)
            break;
        int r = 0, g = 0, b = 0;
        ParseRgb(SettingsStore::Instance().Get(key).text, r, g, b);
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, RGB(r, g, b));
        // The background colour is painted behind text only in opaque mode, so the gradient colour
        // shows where the swatch has text, and the returned brush fills the rest.
        SetBkMode(dc, OPAQUE);
        // For this message a dialog procedure returns the brush itself as its result. System
        // colour brushes belong to Windows and must not be deleted.
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_3DFACE));
    }
    }
    return SettingsPage::DialogProc(message, wParam, lParam);
}
