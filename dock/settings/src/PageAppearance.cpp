// The appearance tab: its opening, its handlers, the theme import and its header pictures.
#include "settings/PageAppearance.h"

#include <commdlg.h>

#include "engine/ZTDockWnd.h"
#include "foundation/OptionsTable.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"
#include "kit/CommonDialogs.h"
#include "settings/PageControls.h"

namespace {

// Shows the dock's appearance options and applies each change to the running dock at once. Opening
// copies the options into page fields, which DoDataExchange moves to and from the controls; the
// handlers then write the dock's options and mostly call ApplySettings. The trackbars are followed
// through their draw notifications, so their handlers also run when nothing moved and must filter
// out unchanged positions. If no dock window is found, dock stays null and the handlers change no
// options.
constexpr int kArrowsImage = 1002;
constexpr int kTagsImage = 1001;
constexpr DWORD kImportFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
constexpr wchar_t kImportFilter[] = L"V'o Dock Background Files (*.ini)\0*.ini\0";

} // namespace

// When showing, the text is selected as an entry of the combo; when saving, or without the
// control, the ordinary text exchange does the work.
BOOL CPageAppearance::DDX_ComboName(UINT id, CString& text, BOOL save)
{
    if (!save && Control(id)) {
        settings::SelectComboName(Control(id), text, -1);
        return TRUE;
    }
    return DDX_ComboText(id, text, save);
}

// Rebuilds the list from the themes found now, then selects the theme in use again, because the
// reset drops the selection.
void CPageAppearance::FillThemeCombo()
{
    HWND combo = GetDlgItem(IdTheme);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const CString& name : dock->options->ListThemes())
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
    settings::SelectComboName(combo, dock->options->theme, 0);
}

// The dock must be fetched first, since everything after it reads the options. The combo and the
// ranges are then set up between two exchanges, and only the second shows the final state.
LRESULT CPageAppearance::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    dock = settings::FetchDockWindow();
    if (!dock)
        return TRUE;
    const ZTDockOptions& options = *dock->options;
    smallSize = options.smallSize;
    magnifySize = options.magnifySize;
    backgroundAlpha = options.backgroundAlpha;
    // These start with the values in use, so that the first drawing of the trackbars is compared
    // with what the dock already has.
    appliedSmallSize = settings::AppliedValue(smallSize);
    appliedMagnifySize = settings::AppliedValue(magnifySize);
    appliedBackgroundAlpha = settings::AppliedValue(backgroundAlpha);
    magnification = options.magnification ? 1 : 0;
    themeName = options.theme;
    itemsMagnify = options.itemsMagnify;
    hideIndicators = options.hideIndicators ? 1 : 0;
    hidePoofs = options.hidePoofs ? 1 : 0;

    // The first exchange runs before the ranges are set, on purpose: it is repeated below.
    DoDataExchange(FALSE);
    FillThemeCombo();

    HWND arrows = GetDlgItem(IdItemsMagnifyArrows);
    const OptionRange span = RangeOf(&ZTDockOptions::itemsMagnify);
    ::SendMessageW(arrows, UDM_SETRANGE32, span.minimum, span.maximum);
    settings::SetUpDownBuddy(arrows, GetDlgItem(IdItemsMagnify));
    const OptionRange small = RangeOf(&ZTDockOptions::smallSize);
    const OptionRange magnified = RangeOf(&ZTDockOptions::magnifySize);
    SendDlgItemMessage(IdSmallSize, TBM_SETRANGE, TRUE, MAKELPARAM(small.minimum, small.maximum));
    SendDlgItemMessage(IdMagnifySize, TBM_SETRANGE, TRUE, MAKELPARAM(magnified.minimum, magnified.maximum));
    ::EnableWindow(GetDlgItem(IdMagnifySize), magnification != 0);
    ::SendMessageW(arrows, UDM_SETPOS32, 0, itemsMagnify);
    // Registers what a typed number does: the first function reads the current option, the second
    // stores an accepted value in both the page's field and the option and applies it.
    typedNumbers.Add({IdItemsMagnify, IdItemsMagnifyArrows, settings::TypedNumber(span.minimum, span.maximum),
                      [this] { return dock->options->itemsMagnify; },
                      [this](int value) {
                          itemsMagnify = value;
                          dock->options->itemsMagnify = value;
                          dock->ApplySettings(-1, false);
                      }});

    CString pixels;
    pixels.LoadString(IDS_PIXELS);
    // The loaded word becomes part of a format string: with a size of 48 and the word pixels the
    // label reads 48 pixels.
    const CString format = L"%d " + pixels;
    smallSizeText.Format(format, smallSize);
    magnifySizeText.Format(format, magnifySize);

    const OptionRange alpha = RangeOf(&ZTDockOptions::backgroundAlpha);
    SendDlgItemMessage(IdBackgroundAlpha, TBM_SETRANGE, TRUE, MAKELPARAM(alpha.minimum, alpha.maximum));
    arrowsImage.LoadFor(m_hWnd, IdArrowsImagePlace, kArrowsImage);
    tagsImage.LoadFor(m_hWnd, IdTagsImagePlace, kTagsImage);
    // Shows the size labels and repeats the values now that the theme list and the trackbar ranges
    // exist.
    DoDataExchange(FALSE);
    return TRUE;
}

// The two pictures are drawn together or not at all. BeginPaint and EndPaint run either way, since
// the window would otherwise stay invalid and be asked to paint again and again.
LRESULT CPageAppearance::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(&paint);
    if (arrowsImage.IsLoaded() && tagsImage.IsLoaded()) {
        arrowsImage.Draw(m_hWnd, dc, IdArrowsImagePlace);
        tagsImage.Draw(m_hWnd, dc, IdTagsImagePlace);
    }
    EndPaint(&paint);
    return 0;
}

// Stays silent during a read caused by drawing, where a half-typed number must not raise an error;
// other exchanges report as usual.
void CPageAppearance::OnDataExchangeError(UINT id, BOOL save)
{
    if (!readingForRepaint)
        WTL::CWinDataExchangeEx<CPageAppearance>::OnDataExchangeError(id, save);
}

void CPageAppearance::ReadControlsForRepaint()
{
    readingForRepaint = true;
    DoDataExchange(TRUE);
    readingForRepaint = false;
}

// Reads the controls, then applies the trackbar's position if it is new. Since this runs on
// drawing, Take has to stop an unchanged position before ApplySettings, or each repaint would
// apply the settings again. The option is a reference into the dock's options, so callers check
// dock before they form it.
void CPageAppearance::ApplySizeTrackbar(int trackbarId, int textId, int& option, settings::AppliedValue& applied)
{
    ReadControlsForRepaint();
    const int position = static_cast<int>(SendDlgItemMessage(trackbarId, TBM_GETPOS, 0, 0));
    if (!dock || !applied.Take(position))
        return;
    option = position;
    dock->ApplySettings(-1, false);
    CString text;
    text.Format(L"%d pixels", position);
    SetDlgItemText(textId, text);
}

LRESULT CPageAppearance::OnSmallSizeDrawn(int, LPNMHDR, BOOL&)
{
    if (dock)
        ApplySizeTrackbar(IdSmallSize, IdSmallSizeText, dock->options->smallSize, appliedSmallSize);
    return CDRF_DODEFAULT;
}

LRESULT CPageAppearance::OnMagnifySizeDrawn(int, LPNMHDR, BOOL&)
{
    if (dock)
        ApplySizeTrackbar(IdMagnifySize, IdMagnifySizeText, dock->options->magnifySize, appliedMagnifySize);
    return CDRF_DODEFAULT;
}

// Works like the size trackbars, but the alpha also goes to the loaded theme, which may be absent,
// before the settings are applied.
LRESULT CPageAppearance::OnBackgroundAlphaDrawn(int, LPNMHDR, BOOL&)
{
    ReadControlsForRepaint();
    const int position = static_cast<int>(SendDlgItemMessage(IdBackgroundAlpha, TBM_GETPOS, 0, 0));
    if (!dock || !appliedBackgroundAlpha.Take(position))
        return CDRF_DODEFAULT;
    dock->options->backgroundAlpha = position;
    if (dock->theme)
        dock->theme->SetBackgroundAlpha(position);
    dock->ApplySettings(-1, false);
    return CDRF_DODEFAULT;
}

LRESULT CPageAppearance::OnItemsMagnifyArrows(int, LPNMHDR header, BOOL&)
{
    if (!dock)
        return 0;
    dock->options->itemsMagnify = settings::UpDownNewValue(reinterpret_cast<LPARAM>(header));
    dock->ApplySettings(-1, false);
    return 0;
}

// Exchanges just this check box, so other fields are neither read nor validated. The magnified
// size can be changed only while magnification is on.
LRESULT CPageAppearance::OnMagnificationClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE, IdMagnification);
    ::EnableWindow(GetDlgItem(IdMagnifySize), magnification != 0);
    if (!dock)
        return 0;
    dock->options->magnification = magnification != 0;
    dock->ApplySettings(-1, false);
    return 0;
}

LRESULT CPageAppearance::OnHideIndicatorsClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE, IdHideIndicators);
    if (!dock)
        return 0;
    dock->options->hideIndicators = hideIndicators != 0;
    // The check box says hide and the dock's method says show, hence the reversed test.
    dock->ShowIndicators(hideIndicators == 0);
    return 0;
}

LRESULT CPageAppearance::OnHidePoofsClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE, IdHidePoofs);
    if (dock)
        dock->options->hidePoofs = hidePoofs != 0;
    return 0;
}

// Stores the chosen theme, loads it into the dock's theme object and applies it.
LRESULT CPageAppearance::OnThemeChanged(WORD, WORD, HWND combo, BOOL&)
{
    DoDataExchange(TRUE);
    // The chosen entry's text: a drop-down list may report the change before its own text.
    const LRESULT selected = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (selected >= 0)
        themeName = settings::ComboEntryText(combo, static_cast<int>(selected));
    // Choosing the theme already in use ends here, without loading it again.
    if (!dock || themeName.Compare(dock->options->theme) == 0)
        return 0;
    ZTDockOptions& options = *dock->options;
    options.theme = themeName;
    if (dock->theme) {
        // A theme that does not parse still becomes the option; the dock shows what loaded.
        dock->theme->Load(options, options.GetThemeConfPath());
        // The alpha is kept in the options, so it is handed to the theme again after each load.
        dock->theme->SetBackgroundAlpha(options.backgroundAlpha);
    }
    dock->ApplySettings(-1, true);
    return 0;
}

// Asks for an .ini file and imports it as a dock background. The import selects nothing new: the
// list is refilled so that it can show the added theme, while the current one stays chosen.
LRESULT CPageAppearance::OnImportClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW request = {};
    request.lStructSize = sizeof(request);
    request.hwndOwner = m_hWnd;
    request.lpstrFilter = kImportFilter;
    request.lpstrFile = path;
    request.nMaxFile = MAX_PATH;
    request.Flags = kImportFlags;
    request.lpstrDefExt = L"ini";
    // Cancelling the dialog changes nothing.
    if (!kit::GetOpenFileName(&request) || !dock)
        return 0;
    dock->options->ImportDockBackground(path);
    FillThemeCombo();
    return 0;
}
