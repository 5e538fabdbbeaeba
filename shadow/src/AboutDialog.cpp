// The About dialog: product name and version, copyright, freeware line and the
// translator credit of the current language library.
#include <windows.h>

#include <cstdio>

#include "Dialogs.h"
#include "Language.h"
#include "ResourceIds.h"
#include "ProgramPaths.h"
#include "State.h"
#include "WindowPlacement.h"

namespace {

const char kFreewareEnglish[] = "This program is freeware.";
// These are Shift-JIS bytes, so they must go through FromShiftJis and the wide text call;
// SetDlgItemTextA would read them in whatever code page the system uses.
const char kFreewareJapanese[] =
    "\x82\xB1\x82\xCC\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x82\xCD\x83\x74\x83\x8A\x81\x5B\x83\x45\x83\x46"
    "\x83\x41\x82\xC5\x82\xB7\x81\x42";

void FillAbout(HWND dialog) {
    char programPath[MAX_PATH];
    ReadProgramPath(g_state.instance, programPath, sizeof programPath);
    VersionInfo program;
    ReadVersionInfo(programPath, program);
    char version[32], product[128];
    VersionText(program.version, version, sizeof version);
    snprintf(product, sizeof product, "%s %s", program.productName, version);
    SetDlgItemTextA(dialog, IDC_ABOUT_PRODUCT, product);
    SetDlgItemTextA(dialog, IDC_ABOUT_COPYRIGHT, program.copyright);
    // The comparison ignores case, so "japanese.LANG" also selects the Japanese line; any other
    // file name gets the English one.
    bool japanese = lstrcmpiA(g_settings.languageFile, "Japanese.lang") == 0;
    if (japanese)
        SetDlgItemTextW(dialog, IDC_ABOUT_FREEWARE, FromShiftJis(kFreewareJapanese).c_str());
    else
        SetDlgItemTextA(dialog, IDC_ABOUT_FREEWARE, kFreewareEnglish);
    VersionInfo library;
    ReadVersionInfo(LanguagePath(g_settings.languageFile), library);
    SetDlgItemTextA(dialog, IDC_ABOUT_COMMENTS, library.comments);
    // LR_SHARED leaves the icon with the system, so nothing here may destroy it.
    HICON icon = static_cast<HICON>(
        LoadImageA(g_state.instance, MAKEINTRESOURCEA(IDI_EFFECTS_ON), IMAGE_ICON, 0, 0, LR_SHARED));
    SendDlgItemMessageA(dialog, IDC_ABOUT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        g_state.aboutWindow = dialog;
        FillAbout(dialog);
        ForceForeground(dialog);
        return TRUE;
    case WM_SHOWWINDOW:
        PlaceNearTaskbar(dialog);
        return TRUE;
    case WM_COMMAND:
        // Esc (IDCANCEL) leaves the box as OK does.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // Cleared before the dialog ends, so g_state never keeps the handle of a closed box.
            g_state.aboutWindow = nullptr;
            EndDialog(dialog, 1);
        }
        return TRUE;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself: 0xF063 must still count as SC_CLOSE,
        // 0xF060. The posted IDOK sends closing through the WM_COMMAND branch, which clears
        // aboutWindow.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

}  // namespace

// The dialog template comes from the language module, so without one no box appears. The call
// returns only after EndDialog.
void ShowAbout() {
    if (!g_state.resourceModule)
        return;
    DialogBoxParamA(g_state.resourceModule, MAKEINTRESOURCEA(IDD_ABOUT), nullptr, AboutDialogProc, 0);
}
