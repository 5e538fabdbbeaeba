// The menu and taskbar pages of the settings sheet: check boxes, radio pairs and one
// up-down each over the sheet's copy of the settings.
#include <windows.h>
#include <commctrl.h>

#include <initializer_list>

#include "SettingsSheet.h"

namespace {

// Each page copies g_sheetSettings into its controls on WM_INITDIALOG and afterwards writes every
// handled click or up-down step straight back, calling MarkSettingsChanged each time. Two check
// boxes per page act as masters: the Update functions read them from the controls and enable or
// disable the controls that depend on them. Disabling alone leaves a dependent's value as it was,
// so it returns when the master is checked again. g_settings itself is not touched here.
void SetCheck(HWND page, int id, int on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
int Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0; }
void EnableAll(HWND page, std::initializer_list<int> ids, bool on) {
    for (int id : ids)
        EnableWindow(GetDlgItem(page, id), on);
}

// The low word of the range is the upper limit and the high word the lower one, so positions run
// from 50 to 255. The range must be set before the position, which is limited to it: a saved 200
// would not fit the control's default range of 0 to 100. A saved 30 shows as 50, while the setting
// keeps 30 until the control is moved.
void InitUpDown(HWND page, int id, int position) {
    HWND upDown = GetDlgItem(page, id);
    SendMessageA(upDown, UDM_SETRANGE, 0, MAKELPARAM(255, 50));
    HWND buddy = reinterpret_cast<HWND>(SendMessageA(upDown, UDM_GETBUDDY, 0, 0));
    // With typing blocked, the number changes through the up-down alone, and its WM_VSCROLL is the
    // one place where the value is stored.
    if (buddy)
        SendMessageA(buddy, EM_SETREADONLY, TRUE, 0);
    SendMessageA(upDown, UDM_SETPOS32, 0, position);
}

void UpdateMenuEnables(HWND page) {
    EnableAll(page, {1011, 1012, 1013}, Checked(page, 1009));
    EnableAll(page, {1042, 1021, 1022, 1015, 1014}, Checked(page, 1010));
    // Has to follow the two calls above, which would otherwise enable 1013 and 1014 again.
    if (g_state.windows2000) {
        // Windows 2000 has neither a themed start menu nor its transparency.
        EnableAll(page, {1013, 1014}, false);
        SetCheck(page, 1013, 0);
        SetCheck(page, 1014, 0);
        g_sheetSettings.visualStyleStartMenuShadow = 0;
        g_sheetSettings.startMenuNoTransparent = 0;
    }
}

// Control 1040 belongs to neither group and stays usable whatever the two masters say.
void UpdateTaskbarEnables(HWND page) {
    EnableAll(page, {1004, 1005, 1006}, Checked(page, 1039));
    EnableAll(page, {1043, 1023, 1024}, Checked(page, 1017));
}

}  // namespace

INT_PTR CALLBACK MenuPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    ShadowSettings& s = g_sheetSettings;
    switch (message) {
    case WM_INITDIALOG:
        SetCheck(page, 1009, s.menuShadow);
        CheckRadioButton(page, 1011, 1012, s.menuSameActive ? 1011 : 1012);
        SetCheck(page, 1013, !s.visualStyleStartMenuShadow);
        SetCheck(page, 1010, s.menuTransparent);
        InitUpDown(page, 1022, s.menuAlpha);
        SetCheck(page, 1015, s.menuFadeIn);
        SetCheck(page, 1014, s.startMenuNoTransparent);
        // Comes after the boxes are set, because it reads the masters from the controls and not
        // from the settings.
        UpdateMenuEnables(page);
        return TRUE;
    case WM_COMMAND:
        // Notifications of the edit field, such as EN_CHANGE, carry other codes and are dropped
        // here, so filling the page does not mark the settings as changed.
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        switch (LOWORD(wParam)) {
        case 1009:
            s.menuShadow = Checked(page, 1009);
            UpdateMenuEnables(page);
            break;
        case 1011:
        // Both buttons of the pair lead here and 1011 alone decides: choosing it stores 1,
        // choosing 1012 stores 0.
        case 1012: s.menuSameActive = Checked(page, 1011); break;
        // The box is the inverse of the setting, here as in WM_INITDIALOG: checking it stores 0,
        // clearing it stores 1.
        case 1013: s.visualStyleStartMenuShadow = !Checked(page, 1013); break;
        case 1010:
            s.menuTransparent = Checked(page, 1010);
            UpdateMenuEnables(page);
            break;
        case 1015: s.menuFadeIn = Checked(page, 1015); break;
        case 1014: s.startMenuNoTransparent = Checked(page, 1014); break;
        // Leaves before MarkSettingsChanged, so a click on a control without a setting changes
        // nothing.
        default: return FALSE;
        }
        MarkSettingsChanged();
        return TRUE;
    case WM_VSCROLL:
        // The up-down sends its new position with SB_THUMBPOSITION and then an SB_ENDSCROLL
        // without one, which must not be stored. At position 200 the high word is 200 and becomes
        // menuAlpha.
        if (LOWORD(wParam) == SB_THUMBPOSITION && lParam && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == 1022) {
            s.menuAlpha = static_cast<short>(HIWORD(wParam));
            MarkSettingsChanged();
        }
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK TaskbarPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    ShadowSettings& s = g_sheetSettings;
    switch (message) {
    case WM_INITDIALOG:
        SetCheck(page, 1039, s.taskbarShadow);
        CheckRadioButton(page, 1004, 1005, s.taskbarSameActive ? 1004 : 1005);
        SetCheck(page, 1006, s.dropToBackground);
        SetCheck(page, 1040, s.moveOverlapWindow);
        SetCheck(page, 1017, s.taskbarTransparent);
        InitUpDown(page, 1024, s.taskbarAlpha);
        UpdateTaskbarEnables(page);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        switch (LOWORD(wParam)) {
        case 1039:
            s.taskbarShadow = Checked(page, 1039);
            UpdateTaskbarEnables(page);
            break;
        case 1004:
        case 1005: s.taskbarSameActive = Checked(page, 1004); break;
        case 1006: s.dropToBackground = Checked(page, 1006); break;
        case 1040: s.moveOverlapWindow = Checked(page, 1040); break;
        case 1017:
            s.taskbarTransparent = Checked(page, 1017);
            UpdateTaskbarEnables(page);
            break;
        default: return FALSE;
        }
        MarkSettingsChanged();
        return TRUE;
    case WM_VSCROLL:
        // The id check ties the value to this page's own up-down; lParam is null when a scroll
        // message comes from a window's standard scroll bar.
        if (LOWORD(wParam) == SB_THUMBPOSITION && lParam && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == 1024) {
            s.taskbarAlpha = static_cast<short>(HIWORD(wParam));
            MarkSettingsChanged();
        }
        return TRUE;
    }
    return FALSE;
}
