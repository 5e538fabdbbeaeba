// The language dialog: lists the language libraries of the Languages folder with their
// translator credits and loads the one chosen.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "Dialogs.h"
#include "HookBinding.h"
#include "Language.h"
#include "ListView.h"
#include "ProgramPaths.h"
#include "ResourceIds.h"
#include "Seams.h"
#include "Settings.h"
#include "State.h"
#include "WindowPlacement.h"

namespace {

// Shown in Japanese and English, since no language library is at hand yet; its Japanese
// line is in Shift-JIS, like every Japanese text of the program.
const char kNoLanguageFiles[] =
    "\x8C\xBE\x8C\xEA\x83\x74\x83\x40\x83\x43\x83\x8B\x28\x2A\x2E\x6C\x61\x6E\x67\x29\x82\xAA\x8C\xA9\x82\xC2"
    "\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42"
    "\nLanguage file (*.lang) is not found.";
constexpr size_t kMaxLanguageFile = kLanguageFileCapacity - 1;

void EndLanguageDialog(HWND dialog, INT_PTR result) {
    g_state.languageDialogOpen = 0;
    HookSetDialogStatus(g_state.settingsSheetOpen, 0);
    EndDialog(dialog, result);
}

// Fills the list; answers false when the folder holds no language library at all.
bool FillLanguageList(HWND list) {
    char folder[MAX_PATH], pattern[MAX_PATH + 32];
    ProgramFolder(g_state.programPath, folder, sizeof folder);
    snprintf(pattern, sizeof pattern, "%s\\Languages\\*.lang", folder);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    AddListColumn(list, 0, "Language", 90);
    AddListColumn(list, 1, "Translator", 200);
    int index = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        VersionInfo info;
        ReadVersionInfo(LanguagePath(found.cFileName), info);
        char name[MAX_PATH];
        snprintf(name, sizeof name, "%s", found.cFileName);
        // Only names that fit LANGUAGE_FILE can be chosen.
        bool choosable = strlen(name) <= kMaxLanguageFile;
        if (char* dot = strrchr(name, '.'))
            *dot = 0;
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = index++;
        item.pszText = name;
        item.lParam = choosable ? 1 : 0;
        int row = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        LVITEMA credit{};
        credit.iSubItem = 1;
        credit.pszText = info.comments;
        SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&credit));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return true;
}

// The row of the current LANGUAGE_FILE, looked up after sorting; -1 when none.
int FindCurrentRow(HWND list) {
    int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        char text[MAX_PATH] = "";
        LVITEMA item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        char fileName[MAX_PATH + 8];
        snprintf(fileName, sizeof fileName, "%s.lang", text);
        if (g_settings.languageFile[0] && lstrcmpiA(fileName, g_settings.languageFile) == 0)
            return row;
    }
    return -1;
}

LPARAM RowParam(HWND list, int row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.lParam;
}

void Choose(HWND dialog, HWND list) {
    int row = SelectedListRow(list);
    if (row < 0 || RowParam(list, row) == 0)
        return;
    char text[260] = "";
    LVITEMA item{};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    snprintf(g_settings.languageFile, sizeof g_settings.languageFile, "%s.lang", text);
    LoadLanguage(g_settings.languageFile);
    SaveSettingsOrTell(dialog);  // unsaved, the choice would be asked for again at the next start
    SendPopupItems();
    EndLanguageDialog(dialog, IDOK);
}

INT_PTR CALLBACK LanguageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND list = GetDlgItem(dialog, IDC_LANGUAGE_LIST);
    switch (message) {
    case WM_INITDIALOG: {
        if (!FillLanguageList(list)) {
            ShowUnicodeError(nullptr, FromShiftJis(kNoLanguageFiles).c_str());
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        int selected = FindCurrentRow(list);
        if (selected >= 0) {
            LVITEMA state{};
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(list, LVM_SETITEMSTATE, selected, reinterpret_cast<LPARAM>(&state));
        }
        SetFocus(list);
        EnableWindow(GetDlgItem(dialog, IDOK), selected >= 0 && RowParam(list, selected) != 0);
        g_state.languageDialogOpen = 1;
        HookSetDialogStatus(g_state.settingsSheetOpen, 1);
        ForceForeground(dialog);
        return FALSE;
    }
    case WM_SHOWWINDOW:
        PlaceNearTaskbar(dialog);
        return TRUE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom == IDC_LANGUAGE_LIST && header->code == LVN_ITEMCHANGED) {
            int row = SelectedListRow(list);
            EnableWindow(GetDlgItem(dialog, IDOK), row >= 0 && RowParam(list, row) != 0);
        }
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            Choose(dialog, list);
        else if (LOWORD(wParam) == IDCANCEL)
            EndLanguageDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR ChooseLanguage() {
    // The template's texts are Unicode, and the W call hands them to the controls as they
    // are: the A call passes them through the ANSI code page, which turns the Japanese
    // line into question marks on every system but a Japanese one.
    return DialogBoxParamW(g_state.instance, MAKEINTRESOURCEW(IDD_LANGUAGE), nullptr, LanguageDialogProc, 0);
}
