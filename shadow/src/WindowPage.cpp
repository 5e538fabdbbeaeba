// The window page of the settings sheet and its live preview window.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <initializer_list>

#include "Fades.h"
#include "SettingsSheet.h"
#include "ShadowRecords.h"

namespace {

// Runs the window page of the settings sheet, which edits the active or the inactive shadow look
// in g_sheetSettings and shows it on a small preview window. WindowPageProc passes each control's
// message to a handler that writes the sheet's copy, and changed settings are reported through
// MarkSettingsChanged. g_state.editedSetActive selects the look that EditedLook, Refresh and the
// preview use, while g_sheet.lastChoiceActive keeps the user's own choice when the looks are tied
// together. InitWindowPage has to come first, as it sets the ranges and creates the preview.
const char kPreviewClass[] = "VeVizuvAdiDoded";
COLORREF g_customColors[16];  // kept for the program's lifetime

struct UpDownControl {
    int id;
    int lower, upper;
};
// Refresh pairs these rows by index with its array of positions, so both must keep the order top,
// left, right, bottom, alpha, inner offset.
const UpDownControl kUpDowns[] = {{1012, -15, 30}, {1006, -15, 30}, {1009, -15, 30},
                                  {1015, 5, 30},   {1022, 50, 255},  {1018, 0, 5}};

// Answers a reference into the sheet's copy, so writing through it changes the setting. Fetch it
// again after editedSetActive changes, or the other look gets edited.
ShadowLook& EditedLook() { return g_state.editedSetActive ? g_sheetSettings.active : g_sheetSettings.inactive; }

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE) {
        // Only the caption shows the edited look. The default procedure would give the
        // preview the keyboard focus, which takes the activation and every key from the
        // sheet whenever the active look is chosen.
        PostMessageA(window, WM_NCACTIVATE, g_state.editedSetActive ? 1 : 0, 0);
        return 0;
    }
    if (message == WM_NCHITTEST)
        return HTTRANSPARENT;  // clicks reach the page
    return DefWindowProcA(window, message, wParam, lParam);
}

// Setting a check this way sends no BN_CLICKED, so filling the page does not run the click
// handlers.
void SetCheck(HWND page, int id, int on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

// Copies from the settings to the controls and not back. Handlers therefore store a new value
// before they call it; otherwise the old value would return to the control.
void Refresh(HWND page) {
    CheckRadioButton(page, 1001, 1002, g_state.editedSetActive ? 1001 : 1002);
    const ShadowLook& look = EditedLook();
    // In the order of kUpDowns. The inner offset is shared by both looks, so it comes from the
    // settings and not from the look.
    const int positions[] = {look.topOffset, look.leftOffset, look.rightOffset,
                             look.bottomOffset, look.alpha, g_sheetSettings.innerOffset};
    for (int i = 0; i < 6; ++i)
        SendDlgItemMessageA(page, kUpDowns[i].id, UDM_SETPOS32, 0, positions[i]);
    SetCheck(page, 1004, g_sheetSettings.shadowSameActive);
    SetCheck(page, 1024, g_sheetSettings.sizeMoveHideShadow);
    SetCheck(page, 1025, g_sheetSettings.shadowFadeIn);
    SetCheck(page, 1026, g_sheetSettings.shadowPulsate);
}

// Applies the edited look to the preview's shadow record and then lays the shadow out again, so
// that an edit shows at once.
void RestylePreview() {
    int record = PreviewRecord();
    ConfigureShadow(record, g_state.editedSetActive, g_state.previewWindow, 0);
    LayoutShadow(record, 1, 0, 1, 1);
}

// The preview's caption in the look of the edited set (its procedure answers the
// activation message with it).
void DrawPreviewCaption() {
    if (g_state.previewWindow)
        SendMessageA(g_state.previewWindow, WM_ACTIVATE, g_state.editedSetActive ? WA_ACTIVE : WA_INACTIVE, 0);
}

// The flag is stored first because Refresh, the caption and the swatch's colour all read it.
void ShowEditedSet(HWND page, int active) {
    g_state.editedSetActive = active;
    Refresh(page);
    DrawPreviewCaption();
    // Repainting the swatch makes it ask for its brush again through WM_CTLCOLORSTATIC, which
    // follows the colour of the edited look.
    InvalidateRect(GetDlgItem(page, 1020), nullptr, TRUE);
}

// Remembers the choice for OnSameActive and shows that look. Fade and pulse play on the preview
// for the active look only: choosing it starts the ones that are switched on, and choosing the
// inactive look stops them.
void OnRadio(HWND page, int active) {
    g_sheet.lastChoiceActive = active;
    ShowEditedSet(page, active);
    int record = PreviewRecord();
    if (active) {
        if (g_sheetSettings.shadowFadeIn)
            StartReactivationFade(record, 1);
        if (g_sheetSettings.shadowPulsate)
            StartPulse(record, 1);
    } else {
        if (g_sheetSettings.shadowFadeIn)
            StopFade(record);
        if (g_sheetSettings.shadowPulsate)
            StopPulse(record);
    }
}

// Ticking the box shows the active look and disables the radio buttons without touching
// lastChoiceActive, so unticking can go back. With the inactive look chosen (0), ticking makes
// editedSetActive 1 and unticking makes it 0 again.
void OnSameActive(HWND page) {
    bool same = Checked(page, 1004);
    g_sheetSettings.shadowSameActive = same;
    if (same) {
        CheckRadioButton(page, 1001, 1002, 1001);
        g_state.editedSetActive = 1;
    } else {
        g_state.editedSetActive = g_sheet.lastChoiceActive;
    }
    EnableWindow(GetDlgItem(page, 1001), !same);
    EnableWindow(GetDlgItem(page, 1002), !same);
    ShowEditedSet(page, g_state.editedSetActive);
    MarkSettingsChanged();
}

void OnColor(HWND page) {
    CHOOSECOLORA choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = page;
    choice.rgbResult = static_cast<COLORREF>(EditedLook().color);
    choice.lpCustColors = g_customColors;
    // Makes the dialog open on the colour in rgbResult; without the flag that value would be
    // ignored at the start.
    choice.Flags = CC_RGBINIT;
    // On a false answer nothing has been written yet, so the colour stays and the sheet is not
    // marked as changed.
    if (!ChooseShadowColor(&choice))
        return;
    EditedLook().color = static_cast<int>(choice.rgbResult);
    RestylePreview();
    InvalidateRect(GetDlgItem(page, 1020), nullptr, TRUE);
    MarkSettingsChanged();
}

// Stores the setting in either look, but plays the fade only while the active look is edited.
// Unticking stops a running fade and then pushes the record's alpha to the preview.
void OnFadeBox(HWND page) {
    int record = PreviewRecord();
    if (Checked(page, 1025)) {
        g_sheetSettings.shadowFadeIn = 1;
        if (g_state.editedSetActive)
            StartReactivationFade(record, 1);
    } else {
        g_sheetSettings.shadowFadeIn = 0;
        StopFade(record);
        PushShadowAlpha(record);
    }
    MarkSettingsChanged();
}

// The setting is stored in either look, but the preview's pulse is touched only while the active
// look is edited; OnRadio has already stopped it for the inactive one.
void OnPulseBox(HWND page) {
    int record = PreviewRecord();
    if (Checked(page, 1026)) {
        g_sheetSettings.shadowPulsate = 1;
        if (g_state.editedSetActive)
            StartPulse(record, 1);
    } else {
        g_sheetSettings.shadowPulsate = 0;
        if (g_state.editedSetActive) {
            StopPulse(record);
            PushShadowAlpha(record);
        }
    }
    MarkSettingsChanged();
}

void OnUpDown(HWND page, int id, int position) {
    ShadowLook& look = EditedLook();
    switch (id) {
    case 1012: look.topOffset = position; break;
    case 1006: look.leftOffset = position; break;
    case 1009: look.rightOffset = position; break;
    case 1015: look.bottomOffset = position; break;
    case 1022: look.alpha = position; break;
    case 1018: g_sheetSettings.innerOffset = position; break;
    // An unknown control changes nothing and does not mark the sheet as changed.
    default: return;
    }
    // Comes before Refresh because it may move other offsets than the one just set, and their
    // controls must show the new values too.
    KeepOffsetsConsistent(look, id);
    Refresh(page);
    RestylePreview();
    MarkSettingsChanged();
}

// A click inside the preview chooses the active look, one on the swatch around it the inactive
// look; clicks elsewhere on the page are ignored.
void OnSwatchClick(HWND page, LPARAM lParam) {
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(page, &point);
    // Without a preview window its rectangle stays empty and contains no point, so the click
    // chooses the inactive look.
    RECT swatch, preview{};
    GetWindowRect(GetDlgItem(page, 1020), &swatch);
    if (!PtInRect(&swatch, point))
        return;
    if (g_state.previewWindow)
        GetWindowRect(g_state.previewWindow, &preview);
    bool active = PtInRect(&preview, point) != FALSE;
    CheckRadioButton(page, 1001, 1002, active ? 1001 : 1002);
    // The high word is 0, which equals BN_CLICKED, so this takes the same path through OnRadio as
    // a click on the button.
    SendMessageA(page, WM_COMMAND, active ? 1001 : 1002, 0);
}

// Starts on the active look, creates the preview as a 1 x 1 window that stays hidden until
// WM_SHOWWINDOW places and shows it, and then fills the controls. The ranges are set before
// Refresh, since an up-down control limits positions to its range.
void InitWindowPage(HWND page) {
    g_sheet.windowPage = page;
    g_state.editedSetActive = 1;
    g_sheet.lastChoiceActive = 1;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PreviewProc;
    windowClass.hInstance = g_state.instance;
    windowClass.hIcon = g_state.trayIcons[0];
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = kPreviewClass;
    RegisterClassA(&windowClass);  // an earlier opening may have registered it already
    // A popup with the frame and caption of an overlapped window: owned popups stay above
    // their owner wherever the system moves it (an owned overlapped window does not,
    // everywhere), so the preview never hides below the sheet.
    g_state.previewWindow = CreateWindowExA(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, kPreviewClass, "",
                                            WS_POPUP | WS_OVERLAPPEDWINDOW, 0, 0, 1, 1, page, nullptr,
                                            g_state.instance, nullptr);
    for (const UpDownControl& control : kUpDowns) {
        HWND upDown = GetDlgItem(page, control.id);
        // The upper limit goes into the low word and the lower into the high word, both read as
        // signed 16-bit numbers: -15 travels as 0xFFF1.
        SendMessageA(upDown, UDM_SETRANGE, 0, MAKELPARAM(control.upper, control.lower));
        // Typed numbers would never reach the settings: the buddies only show.
        HWND buddy = reinterpret_cast<HWND>(SendMessageA(upDown, UDM_GETBUDDY, 0, 0));
        if (buddy)
            SendMessageA(buddy, EM_SETREADONLY, TRUE, 0);
    }
    Refresh(page);
}

}  // namespace

// Keeps the bottom offset at least as large as the other three. Raising the top to 14 over a
// bottom of 10 lifts the bottom to 14; lowering the bottom to 6 then cuts the top to 6. The
// control changed last wins and the others follow.
void KeepOffsetsConsistent(ShadowLook& look, int changedControl) {
    if (changedControl == 1015) {
        for (int* offset : {&look.topOffset, &look.leftOffset, &look.rightOffset}) {
            if (*offset > look.bottomOffset)
                *offset = look.bottomOffset;
        }
        return;
    }
    // Controls that are no offset, such as 1022, end in the last branch, where the bottom offset
    // is compared with itself and nothing changes.
    int changed = changedControl == 1012 ? look.topOffset
                  : changedControl == 1006 ? look.leftOffset
                  : changedControl == 1009 ? look.rightOffset
                                           : look.bottomOffset;
    if (changed > look.bottomOffset)
        look.bottomOffset = changed;
}

// Averages the three channels of a 0x00BBGGRR value with integer division. Yellow, 0x0000FFFF,
// gives 510 / 3 = 170 and true; pure red gives 85 and false. An average of exactly 150 is still
// false.
bool SwatchWantsBlack(int color) {
    int red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    return (red + green + blue) / 3 > 150;
}

// Centres the preview on the swatch with a margin of 35 pixels: a swatch 200 wide gets a preview
// 130 wide. Both use screen coordinates because the preview is a popup, so it has to be placed
// anew when the swatch has moved.
void PlacePreview() {
    if (!g_state.previewWindow || !g_sheet.windowPage)
        return;
    RECT swatch;
    GetWindowRect(GetDlgItem(g_sheet.windowPage, 1020), &swatch);
    SetWindowPos(g_state.previewWindow, nullptr, swatch.left + 35, swatch.top + 35, swatch.right - swatch.left - 70,
                 swatch.bottom - swatch.top - 70, SWP_NOACTIVATE | SWP_NOZORDER);
}

void DestroyPreview() {
    HWND preview = g_state.previewWindow;
    // Cleared before the window goes, so that messages handled during its destruction find no
    // preview. The IsWindow test covers a preview that the system already destroyed together with
    // its owner.
    g_state.previewWindow = nullptr;
    if (preview && IsWindow(preview))
        DestroyWindow(preview);
}

INT_PTR CALLBACK WindowPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitWindowPage(page);
        return TRUE;
    case WM_SHOWWINDOW:
        if (g_state.previewWindow) {
            PlacePreview();
            // Shown without taking the activation: the sheet keeps the keyboard. Its
            // caption then shows the look being edited, not the inactive one it gets
            // from being shown without the activation.
            ShowWindow(g_state.previewWindow, wParam ? SW_SHOWNA : SW_HIDE);
            if (wParam)
                DrawPreviewCaption();
        }
        return FALSE;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        switch (LOWORD(wParam)) {
        case 1001: OnRadio(page, 1); break;
        case 1002: OnRadio(page, 0); break;
        case 1004: OnSameActive(page); break;
        case 1003: OnColor(page); break;
        case 1024:
            g_sheetSettings.sizeMoveHideShadow = Checked(page, 1024);
            MarkSettingsChanged();
            break;
        case 1025: OnFadeBox(page); break;
        case 1026: OnPulseBox(page); break;
        }
        return TRUE;
    case WM_VSCROLL:
        // An up-down control reports its new position in the high word with this code; the cast to
        // short keeps negative offsets such as -15. A null lParam would mean a scroll bar of the
        // page itself.
        if (LOWORD(wParam) == SB_THUMBPOSITION && lParam)
            OnUpDown(page, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), static_cast<short>(HIWORD(wParam)));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, 1020)) {
            // The brushes belong to the sheet's resources and are only lent to the control here,
            // so painting creates nothing that would need freeing.
            HBRUSH brush = SwatchWantsBlack(EditedLook().color) ? g_sheet.resources.blackBrush
                                                                 : g_sheet.resources.whiteBrush;
            return reinterpret_cast<INT_PTR>(brush);
        }
        return FALSE;
    case WM_LBUTTONDOWN:
        OnSwatchClick(page, lParam);
        return TRUE;
    case WM_DESTROY:
        // From here on PlacePreview returns early instead of asking a destroyed page for its
        // swatch.
        g_sheet.windowPage = nullptr;
        return FALSE;
    }
    return FALSE;
}
