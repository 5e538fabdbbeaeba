// Opening, subclassing, applying and closing the settings sheet.
#include "SettingsSheet.h"

#include <commctrl.h>
#include <commdlg.h>
#include <prsht.h>

#include <cstdio>
#include <initializer_list>

#include "HookBinding.h"
#include "Language.h"
#include "MainWindow.h"
#include "ResourceIds.h"
#include "Settings.h"
#include "ShadowRecords.h"
#include "ShadowStacking.h"
#include "Tray.h"
#include "WindowPlacement.h"

SheetState g_sheet;
ChooseColorFn ChooseShadowColor = ChooseColorA;

namespace {

constexpr int kApplyButton = 12321;

void LoadSheetResources() {
    SheetResources& r = g_sheet.resources;
    HMODULE library = g_state.resourceModule;
    r.finderCursor = static_cast<HCURSOR>(LoadImageA(library, MAKEINTRESOURCEA(IDC_FINDER_CURSOR), IMAGE_CURSOR, 32, 32, 0));
    r.finderBitmap = static_cast<HBITMAP>(LoadImageA(library, MAKEINTRESOURCEA(IDB_FINDER), IMAGE_BITMAP, 32, 32, 0));
    r.finderDraggingBitmap =
        static_cast<HBITMAP>(LoadImageA(library, MAKEINTRESOURCEA(IDB_FINDER_DRAGGING), IMAGE_BITMAP, 32, 32, 0));
    r.genericProgramIcon = static_cast<HICON>(
        LoadImageA(g_state.instance, MAKEINTRESOURCEA(IDI_GENERIC_PROGRAM), IMAGE_ICON, 16, 16, 0));
    r.highlightPen = CreatePen(PS_SOLID, 10, RGB(0, 0, 0));
}

void FreeSheetResources() {
    SheetResources& r = g_sheet.resources;
    if (r.finderCursor)
        DestroyCursor(r.finderCursor);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(r.finderBitmap), static_cast<HGDIOBJ>(r.finderDraggingBitmap),
                           static_cast<HGDIOBJ>(r.highlightPen), static_cast<HGDIOBJ>(r.whiteBrush),
                           static_cast<HGDIOBJ>(r.blackBrush)}) {
        if (object)
            DeleteObject(object);
    }
    if (r.genericProgramIcon)
        DestroyIcon(r.genericProgramIcon);
    r = SheetResources{};
}

// A tab stop, like every other control of the sheet, so that the keyboard reaches it.
void CreateTrayCheckBox(HWND sheet) {
    RECT rect;
    GetWindowRect(sheet, &rect);
    const char* text = LoadText(nullptr, IDS_TRAY_CHECKBOX);
    g_sheet.trayCheckBox =
        CreateWindowExA(0, "BUTTON", text ? text : "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_MULTILINE | BS_CHECKBOX,
                        rect.right - rect.left - 120, 0, 115, 24, sheet, nullptr, g_state.instance, nullptr);
    SendMessageA(g_sheet.trayCheckBox, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    SendMessageA(g_sheet.trayCheckBox, BM_SETCHECK, g_sheetSettings.onTray ? BST_CHECKED : BST_UNCHECKED, 0);
    g_sheet.trayStateApplied = g_sheetSettings.onTray;
}

// A disabled button cannot keep the keyboard: with Apply chosen by its key (Alt+A) and
// then disabled (by the sheet's own procedure as well), the focus would go nowhere and
// every key after it would be lost. It moves on to OK first.
void MoveFocusOffApply(HWND sheet) {
    HWND apply = GetDlgItem(sheet, kApplyButton);
    if (apply && GetFocus() == apply)
        SendMessageA(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(sheet, IDOK)), TRUE);
}

void DisableApply(HWND sheet) {
    MoveFocusOffApply(sheet);
    EnableWindow(GetDlgItem(sheet, kApplyButton), FALSE);
}

void CloseSheet(HWND sheet) {
    DestroyPreview();
    DestroyWindow(sheet);
}

// Posted to the sheet after a click or a key press in it (below).
constexpr UINT kSheetInputMessage = WM_APP + 1;

LRESULT CALLBACK SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC own = g_sheet.sheetProcedure;
    switch (message) {
    case WM_MOUSEACTIVATE:
        // A click into the sheet may bring it in front of its own preview, without a word
        // of it to any window (Wine does so when the click gives a field the focus): once
        // the click is done, the restacking pass puts the preview and the shadows back
        // where they belong, on the screen too.
        PostMessageA(sheet, kSheetInputMessage, 0, 0);
        break;
    case kSheetInputMessage:
        NoteTargetRaised(FindShadow(sheet), false);
        return 0;
    case WM_SHOWWINDOW:
        // Only on show, and only once: hides and repeated shows keep the one box.
        if (wParam && !g_sheet.trayCheckBox) {
            CreateTrayCheckBox(sheet);
            DisableApply(sheet);
            PlaceNearTaskbar(sheet);
            ForceForeground(sheet);
        }
        break;
    case WM_COMMAND:
        if (g_sheet.trayCheckBox && reinterpret_cast<HWND>(lParam) == g_sheet.trayCheckBox) {
            bool checked = SendMessageA(g_sheet.trayCheckBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
            SendMessageA(g_sheet.trayCheckBox, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
            MarkSettingsChanged();
            break;
        }
        // OK and Cancel end here: the sheet's own procedure must not run on a destroyed sheet.
        if (LOWORD(wParam) == IDOK) {
            // Unsaved changes keep the sheet open with Apply enabled, so they can be saved
            // once the file can be written.
            if (g_sheet.changed && !ApplySettings()) {
                MarkSettingsChanged();
                return 0;
            }
            CloseSheet(sheet);
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            CloseSheet(sheet);
            return 0;
        }
        if (LOWORD(wParam) == kApplyButton) {
            bool saved = !g_sheet.changed || ApplySettings();
            if (saved) {
                g_sheet.changed = false;
                MoveFocusOffApply(sheet);
            }
            LRESULT result = CallWindowProcA(own, sheet, message, wParam, lParam);
            if (saved)
                DisableApply(sheet);
            else
                MarkSettingsChanged();
            return result;
        }
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
            return 0;
        }
        break;
    case WM_MOVE: {
        LRESULT result = CallWindowProcA(own, sheet, message, wParam, lParam);
        if (g_sheet.windowPage)
            PlacePreview();
        return result;
    }
    case WM_DESTROY: {
        LRESULT result = CallWindowProcA(own, sheet, message, wParam, lParam);
        FreeSheetResources();
        g_state.settingsSheetOpen = 0;
        HookSetDialogStatus(0, g_state.languageDialogOpen);
        DestroyPreview();
        g_state.settingsSheet = nullptr;
        g_sheet.sheet = nullptr;
        g_sheet.trayCheckBox = nullptr;
        g_sheet.windowPage = nullptr;
        return result;
    }
    }
    return CallWindowProcA(own, sheet, message, wParam, lParam);
}

int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM) {
    if (message == PSCB_INITIALIZED) {
        g_sheet.sheet = sheet;
        g_state.settingsSheet = sheet;
        g_sheet.sheetProcedure =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SheetProc)));
        g_sheet.resources.whiteBrush = CreateSolidBrush(RGB(255, 255, 255));
        g_sheet.resources.blackBrush = CreateSolidBrush(RGB(0, 0, 0));
    }
    return 0;
}

}  // namespace

void NoteSheetKey(const MSG& message) {
    HWND sheet = g_sheet.sheet;
    if (sheet && (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
        (message.hwnd == sheet || IsChild(sheet, message.hwnd)))
        PostMessageA(sheet, kSheetInputMessage, 0, 0);
}

int PreviewRecord() { return g_state.previewWindow ? FindShadow(g_state.previewWindow) : -1; }

void MarkSettingsChanged() {
    g_sheet.changed = true;
    if (g_sheet.sheet)
        EnableWindow(GetDlgItem(g_sheet.sheet, kApplyButton), TRUE);
}

bool ApplySettings() {
    if (g_sheet.trayCheckBox) {
        int checked = SendMessageA(g_sheet.trayCheckBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
        g_sheetSettings.onTray = checked;
        if (checked != g_sheet.trayStateApplied) {
            if (checked)
                UpdateTrayIcon(g_state.mainWindow, 0, g_state.trayIcons[g_state.effectsOn ? 0 : 1], "Sorvel");
            else
                UpdateTrayIcon(g_state.mainWindow, 2, nullptr, nullptr);
            g_sheet.trayStateApplied = checked;
        }
    }
    g_settings = g_sheetSettings;
    if (g_state.effectsOn) {
        EnableEffects(0);
        EnableEffects(1);
    }
    return SaveSettingsOrTell(g_sheet.sheet);
}

void OpenSettingsSheet(HWND) {
    if (g_state.settingsSheet && IsWindow(g_state.settingsSheet)) {
        SetForegroundWindow(g_state.settingsSheet);
        return;
    }
    if (!g_state.resourceModule)
        return;
    static const int kTemplates[4] = {IDD_WINDOW_PAGE, IDD_MENU_PAGE, IDD_TASKBAR_PAGE, IDD_EXCLUSION_PAGE};
    static const DLGPROC kProcedures[4] = {WindowPageProc, MenuPageProc, TaskbarPageProc, ExclusionPageProc};
    PROPSHEETPAGEA pages[4] = {};
    for (int i = 0; i < 4; ++i) {
        pages[i].dwSize = sizeof pages[i];
        pages[i].dwFlags = PSP_DEFAULT;
        pages[i].hInstance = g_state.resourceModule;
        pages[i].pszTemplate = MAKEINTRESOURCEA(kTemplates[i]);
        pages[i].pfnDlgProc = kProcedures[i];
    }
    char caption[256];
    const char* text = LoadText(nullptr, IDS_SHEET_CAPTION, "Sorvel");
    snprintf(caption, sizeof caption, "%s", text ? text : "Sorvel");
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_NOCONTEXTHELP | PSH_MODELESS | PSH_USECALLBACK | PSH_PROPSHEETPAGE |
                     (g_state.newerWindows ? 0 : PSH_USEICONID);
    header.hInstance = g_state.instance;
    header.pszIcon = g_state.newerWindows ? nullptr : MAKEINTRESOURCEA(IDI_EFFECTS_ON);
    header.pszCaption = caption;
    header.nPages = 4;
    header.nStartPage = 0;
    header.ppsp = pages;
    header.pfnCallback = SheetCallback;

    LoadSheetResources();
    g_sheetSettings = g_settings;
    g_sheet.changed = false;
    INT_PTR created = PropertySheetA(&header);
    HWND sheet = created > 0 ? reinterpret_cast<HWND>(created) : nullptr;
    if (!sheet || !IsWindow(sheet)) {
        FreeSheetResources();
        g_state.settingsSheet = nullptr;
        g_sheet.sheet = nullptr;
        return;
    }
    SetForegroundWindow(sheet);
    g_state.settingsSheetOpen = 1;
    HookSetDialogStatus(1, g_state.languageDialogOpen);
}
