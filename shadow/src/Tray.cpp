// The tray icon and the tray menu.
#include "Tray.h"

#include <shellapi.h>

#include <cstdio>

#include "Language.h"
#include "MainWindow.h"
#include "MenuKeyHolder.h"
#include "ResourceIds.h"
#include "State.h"

// Puts the program's icon into the notification area and runs its menu. Icon changes go through a
// replaceable function pointer, whose default builds the shell request and takes the tip from
// FormatTrayTip; the shell reports events on the icon to the given window as kTrayCallbackMessage.
// The menu is loaded from the language library at each showing, its item states come from g_state,
// and a choice reaches the window as WM_COMMAND.
UpdateTrayIconFn UpdateTrayIcon = ShellUpdateTrayIcon;

void FormatTrayTip(const char* title, char* out, size_t size) {
    char version[32];
    FormatVersionText(version, sizeof version);
    snprintf(out, size, "%s %s", title, version);
}

BOOL ShellUpdateTrayIcon(HWND window, int action, HICON icon, const char* title) {
    NOTIFYICONDATAA data{};
    // The V1 size selects the oldest structure layout, whose tip holds 64 characters with the
    // terminator; FormatTrayTip gets the same limit below.
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = window;
    data.uID = 1;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.uFlags = NIF_MESSAGE;
    if (icon) {
        data.uFlags |= NIF_ICON;
        data.hIcon = icon;
    }
    if (title) {
        data.uFlags |= NIF_TIP;
        FormatTrayTip(title, data.szTip, 64);
    }
    static const DWORD kActions[3] = {NIM_ADD, NIM_MODIFY, NIM_DELETE};
    // An action outside 0 to 2 counts as adding, so 7 acts like 0.
    return Shell_NotifyIconA(kActions[action < 0 || action > 2 ? 0 : action], &data);
}

void ShowTrayMenu(HWND window) {
    if (!g_state.resourceModule)
        return;
    HMENU menu = LoadMenuA(g_state.resourceModule, MAKEINTRESOURCEA(IDM_TRAY));
    if (!menu)
        return;
    HMENU popup = GetSubMenu(menu, 0);
    if (popup) {
        TrayMenuStates states = ComputeTrayMenuStates(g_state.effectsOn, g_state.settingsSheetOpen,
                                                      g_state.languageDialogOpen);
        SetMenuDefaultItem(popup, ID_SETTINGS, FALSE);
        EnableMenuItem(popup, ID_SETTINGS, MF_BYCOMMAND | (states.settingsEnabled ? MF_ENABLED : MF_GRAYED));
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_STATE;
        item.fState = states.languageState;
        SetMenuItemInfoA(popup, ID_LANGUAGE, FALSE, &item);
        item.fState = states.effectsState;
        SetMenuItemInfoA(popup, ID_EFFECTS, FALSE, &item);
        POINT cursor;
        GetCursorPos(&cursor);
        {
            // The inner block ends the holder's life as soon as the menu closes, before the
            // messages below go out.
            MenuKeyHolder keyHolder(window, cursor);
            TrackPopupMenu(popup, 0, cursor.x, cursor.y, 0, window, nullptr);
        }
        SendMessageA(window, WM_USER, 0, 0);
        // Lets the next menu close at the first click outside it.
        PostMessageA(window, WM_NULL, 0, 0);
    }
    // This frees the popup too, since it is a submenu of the loaded menu.
    DestroyMenu(menu);
}
