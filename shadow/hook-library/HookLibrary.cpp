// Sorvel.dll: our own hook library. Global CBT and call-window-procedure hooks watch the
// top-level windows of every process and report them to Sorvel's main window by posted
// registered messages, so no program ever waits on a busy Sorvel. It also makes menus
// and the taskbar layered on request, and offers Sorvel's tray commands in the window
// menu of every window (a get-message hook takes the chosen ones back to Sorvel). All
// state that the hooks read in other processes lives in a section shared by every
// process that loads this library.
#include <windows.h>

#include <cstring>
#include <initializer_list>

#define SHARED __attribute__((section(".shr"), shared))

namespace {

enum Message {
    CREATE_WND = 0,
    DESTROY_WND,
    ADD_SHADOW,
    ACTIVATE,
    POS_CHANGING,
    POS_CHANGED,
    SIZE,
    ENTER_SIZE_MOVE,
    EXIT_SIZE_MOVE,
    MENU_FADE_IN,
    MENU_FADE_IN_CANCEL,
    SHOW_WINDOW,
    TASKBAR_FADE_IN,
    TASKBAR_FADE_OUT,
    MESSAGE_COUNT
};

HWND g_mainWindow SHARED = nullptr;
UINT g_messages[MESSAGE_COUNT] SHARED = {0};
DWORD g_marker SHARED = 0;
int g_enabled SHARED = 0;
HHOOK g_cbtHook SHARED = nullptr;
HHOOK g_callHook SHARED = nullptr;
HHOOK g_getMessageHook SHARED = nullptr;
int g_sheetOpen SHARED = 0;
int g_languageDialogOpen SHARED = 0;
int g_menuTransparent SHARED = 0;
int g_startMenuOpaque SHARED = 0;
int g_menuFadeIn SHARED = 0;
int g_menuAlpha SHARED = 255;
int g_taskbarTransparent SHARED = 0;
int g_taskbarAlpha SHARED = 255;
int g_taskbarOpaqueWhenMaximized SHARED = 0;
int g_taskbarFadeIn SHARED = 0;
int g_taskbarOpaqueForMaximized SHARED = 0;
int g_menuClassCount SHARED = 0;
char g_menuClasses[8][256] SHARED = {{0}};
char g_popupTitle[32] SHARED = {0};
int g_popupCount SHARED = 0;
int g_popupMessages[8] SHARED = {0};
int g_popupIds[8] SHARED = {0};
char g_popupTexts[8][32] SHARED = {{0}};

HINSTANCE g_instance = nullptr;

// Sorvel's tray commands in every window's window menu: while that menu is open it ends
// with a submenu named by the popup title that holds the popup items. The items use
// command ids of their own, from kPopupCommandBase in steps of 16 (a window-menu command
// keeps its low four bits clear). Programs may use the same ids for commands of their
// own, so only the command that the window menu sends for an item chosen from the added
// submenu is taken out of the window's queue before the window sees it; it goes to
// Sorvel's main window as WM_USER + 2000 with the item's id. While one of Sorvel's
// dialogs is open the items are greyed.
constexpr UINT kPopupCommandBase = 0xEF10;
constexpr UINT kPopupCommandStep = 0x10;
constexpr UINT kPopupCommandMessage = WM_USER + 2000;
constexpr ULONG_PTR kPopupItemMark = 0x536F7276;  // item data of the added items
HMENU g_extendedMenu = nullptr;  // this process's window menu that carries the items now
HMENU g_popupMenu = nullptr;     // the submenu added to it
HWND g_menuWindow = nullptr;     // the window whose window menu that is
// The added item last selected in the open submenu; when the menu closes it becomes the
// one command expected from that window.
UINT g_selectedCommand = 0;
HWND g_chosenWindow = nullptr;
UINT g_chosenCommand = 0;

void CopyText(char* target, size_t size, const char* text) {
    size_t length = text ? strnlen(text, size - 1) : 0;
    memcpy(target, text ? text : "", length);
    target[length] = 0;
}

bool HasClass(HWND window, const char* name) {
    char className[128] = "";
    GetClassNameA(window, className, sizeof className);
    return strcmp(className, name) == 0;
}

bool IsMarked(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrA(window, GWLP_USERDATA)) == g_marker;
}

bool IsReported(HWND window) {
    return g_enabled && g_mainWindow && !(GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) && !IsMarked(window);
}

void Post(Message message, HWND window, LPARAM lParam) {
    PostMessageA(g_mainWindow, g_messages[message], reinterpret_cast<WPARAM>(window), lParam);
}

bool IsPopupMenuWindow(HWND window) {
    if (HasClass(window, "#32768"))
        return true;
    char className[256] = "";
    GetClassNameA(window, className, sizeof className);
    for (int i = 0; i < g_menuClassCount; ++i) {
        if (strcmp(className, g_menuClasses[i]) == 0)
            return true;
    }
    return false;
}

void SetAlpha(HWND window, int alpha) {
    LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    if (!(exStyle & WS_EX_LAYERED))
        SetWindowLongPtrA(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

// A menu about to be shown becomes layered and Sorvel fades it in.
void LayerMenu(HWND window) {
    if (!g_enabled || !g_menuTransparent || !g_mainWindow)
        return;
    bool startMenu = HasClass(window, "DV2ControlHost");
    if (startMenu && g_startMenuOpaque)
        return;
    if (!startMenu && !IsPopupMenuWindow(window))
        return;
    SetAlpha(window, g_menuFadeIn ? 1 : g_menuAlpha);
    Post(MENU_FADE_IN, window, 0);
}

BOOL CALLBACK FindMaximized(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && IsZoomed(window) && !IsMarked(window)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

bool MaximizedWindowExists() {
    bool found = false;
    EnumWindows(FindMaximized, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Tells Sorvel to fade the taskbar in or out whenever a maximized window comes or goes.
void FollowMaximizedWindows() {
    if (!g_enabled || !g_taskbarTransparent || !g_taskbarOpaqueWhenMaximized || !g_mainWindow)
        return;
    int opaque = MaximizedWindowExists() ? 1 : 0;
    if (opaque == g_taskbarOpaqueForMaximized)
        return;
    g_taskbarOpaqueForMaximized = opaque;
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    if (taskbar)
        Post(opaque ? TASKBAR_FADE_IN : TASKBAR_FADE_OUT, taskbar, 0);
}

// A window menu holds the close command; the submenu added to it does not.
bool IsWindowMenu(HMENU menu) {
    return menu && IsMenu(menu) && GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) != 0xFFFFFFFF;
}

void RemovePopupItems(HMENU menu) {
    if (!menu || !IsMenu(menu))
        return;
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_DATA;
        if (GetMenuItemInfoA(menu, position, TRUE, &item) && item.dwItemData == kPopupItemMark)
            DeleteMenu(menu, position, MF_BYPOSITION);  // the submenu goes with its item
    }
}

void MarkLastItem(HMENU menu) {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_DATA;
    item.dwItemData = kPopupItemMark;
    SetMenuItemInfoA(menu, GetMenuItemCount(menu) - 1, TRUE, &item);
}

void AddPopupItems(HMENU menu, HWND window) {
    if (!g_mainWindow || g_popupCount <= 0 || !IsWindowMenu(menu))
        return;
    RemovePopupItems(menu);
    HMENU popup = CreatePopupMenu();
    if (!popup)
        return;
    UINT greyed = g_sheetOpen || g_languageDialogOpen ? MF_GRAYED : 0;
    for (int i = 0; i < g_popupCount && i < 8; ++i) {
        if (g_popupIds[i] == -1)
            AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(popup, MF_STRING | greyed, kPopupCommandBase + i * kPopupCommandStep, g_popupTexts[i]);
    }
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    MarkLastItem(menu);
    if (!AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), g_popupTitle)) {
        DestroyMenu(popup);
        RemovePopupItems(menu);
        return;
    }
    MarkLastItem(menu);
    g_extendedMenu = menu;
    g_popupMenu = popup;
    g_menuWindow = window;
    g_selectedCommand = 0;
    g_chosenWindow = nullptr;
    g_chosenCommand = 0;
}

// The popup item that a command id names, or -1.
int PopupItemOf(UINT id) {
    if (id < kPopupCommandBase || (id - kPopupCommandBase) % kPopupCommandStep != 0)
        return -1;
    int item = static_cast<int>((id - kPopupCommandBase) / kPopupCommandStep);
    return item < g_popupCount && item < 8 && g_popupIds[item] != -1 ? item : -1;
}

// Follows the selection in the window menu: an item of the added submenu that is
// selected when the menu closes is the one that sends its command.
void FollowMenuSelection(HWND window, WPARAM wParam, LPARAM lParam) {
    if (window != g_menuWindow || !g_extendedMenu)
        return;
    HMENU menu = reinterpret_cast<HMENU>(lParam);
    if (!menu && HIWORD(wParam) == 0xFFFF)
        return;  // the menu closing keeps the last selection
    UINT id = LOWORD(wParam);
    bool added = menu == g_popupMenu && !(HIWORD(wParam) & MF_POPUP) && PopupItemOf(id) >= 0;
    g_selectedCommand = added ? id : 0;
}

void RemoveAddedItems() {
    RemovePopupItems(g_extendedMenu);
    g_chosenWindow = g_selectedCommand ? g_menuWindow : nullptr;
    g_chosenCommand = g_selectedCommand;
    g_extendedMenu = nullptr;
    g_popupMenu = nullptr;
    g_menuWindow = nullptr;
    g_selectedCommand = 0;
}

// The command id that a window-menu command or a menu command carries, or 0. A submenu
// of the window menu sends its items' commands as either, depending on the system.
UINT CommandOf(const MSG& message) {
    if (message.message == WM_SYSCOMMAND)
        return static_cast<UINT>(message.wParam) & 0xFFF0;
    if (message.message == WM_COMMAND && message.lParam == 0 && HIWORD(message.wParam) == 0)
        return LOWORD(message.wParam);
    return 0;
}

LRESULT CALLBACK GetMessageProc(int code, WPARAM wParam, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message && g_mainWindow && g_chosenCommand &&
        message->hwnd == g_chosenWindow && CommandOf(*message) == g_chosenCommand) {
        int item = PopupItemOf(g_chosenCommand);
        g_chosenWindow = nullptr;
        g_chosenCommand = 0;
        if (item >= 0) {
            if (!g_sheetOpen && !g_languageDialogOpen)
                PostMessageA(g_mainWindow, kPopupCommandMessage, static_cast<WPARAM>(g_popupIds[item]), 0);
            message->message = WM_NULL;  // the window never sees a command it does not know
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        // The marker is written after creation; Sorvel judges the window when the
        // posted message arrives, by which time an edge window carries it.
        if (g_enabled && g_mainWindow && create && create->lpcs && !(create->lpcs->style & WS_CHILD))
            Post(CREATE_WND, window, 0);
    } else if (code == HCBT_DESTROYWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (IsReported(window))
            Post(DESTROY_WND, window, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CallWndProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The popup items are Sorvel's commands: they stay while the effects are off.
    if (code == HC_ACTION && call && g_mainWindow) {
        if (call->message == WM_INITMENUPOPUP && HIWORD(call->lParam) && !IsMarked(call->hwnd)) {
            AddPopupItems(reinterpret_cast<HMENU>(call->wParam), call->hwnd);
        } else if (call->message == WM_MENUSELECT) {
            FollowMenuSelection(call->hwnd, call->wParam, call->lParam);
        } else if (g_extendedMenu && (call->message == WM_EXITMENULOOP ||
                                      (call->message == WM_UNINITMENUPOPUP &&
                                       reinterpret_cast<HMENU>(call->wParam) == g_extendedMenu))) {
            RemoveAddedItems();
        }
    }
    if (code == HC_ACTION && call && g_enabled) {
        HWND window = call->hwnd;
        switch (call->message) {
        case WM_ACTIVATE:
            if (IsReported(window))
                Post(ACTIVATE, window, static_cast<LPARAM>(call->wParam));
            break;
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED: {
            const auto* position = reinterpret_cast<const WINDOWPOS*>(call->lParam);
            if (!position || !IsReported(window))
                break;
            if (call->message == WM_WINDOWPOSCHANGING && (position->flags & SWP_SHOWWINDOW))
                LayerMenu(window);
            Post(call->message == WM_WINDOWPOSCHANGING ? POS_CHANGING : POS_CHANGED, window,
                 static_cast<LPARAM>(position->flags));
            break;
        }
        case WM_SIZE:
            if (IsReported(window)) {
                Post(SIZE, window, static_cast<LPARAM>(call->wParam));
                FollowMaximizedWindows();
            }
            break;
        case WM_SHOWWINDOW:
            if (IsReported(window))
                Post(SHOW_WINDOW, window, static_cast<LPARAM>(call->wParam));
            break;
        case WM_ENTERSIZEMOVE:
            if (IsReported(window))
                Post(ENTER_SIZE_MOVE, window, 0);
            break;
        case WM_EXITSIZEMOVE:
            if (IsReported(window))
                Post(EXIT_SIZE_MOVE, window, 0);
            break;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void RemoveHooks() {
    for (HHOOK* hook : {&g_cbtHook, &g_callHook, &g_getMessageHook}) {
        if (*hook)
            UnhookWindowsHookEx(*hook);
        *hook = nullptr;
    }
}

BOOL CALLBACK PostAddShadow(HWND window, LPARAM) {
    if (!IsMarked(window))
        Post(ADD_SHADOW, window, 0);
    return TRUE;
}

}  // namespace

extern "C" {

int __cdecl startHook(HWND mainWindow, HINSTANCE library, UINT* ids, DWORD marker) {
    if (!mainWindow || !ids)
        return 1;
    g_mainWindow = mainWindow;
    memcpy(g_messages, ids, sizeof g_messages);
    g_marker = marker;
    HINSTANCE module = library ? library : g_instance;
    g_cbtHook = SetWindowsHookExA(WH_CBT, CbtProc, module, 0);
    g_callHook = SetWindowsHookExA(WH_CALLWNDPROC, CallWndProc, module, 0);
    g_getMessageHook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageProc, module, 0);
    if (!g_cbtHook || !g_callHook || !g_getMessageHook) {
        RemoveHooks();
        return 2;
    }
    return 0;
}

void __cdecl endHook() {
    RemoveHooks();
    g_enabled = 0;
    g_mainWindow = nullptr;
}

void __cdecl createShadowAll() {
    if (g_mainWindow)
        EnumWindows(PostAddShadow, 0);
}

void __cdecl menuTransparent(int transparent, int startMenuOpaque, int* saved, int fadeIn, int alpha) {
    g_menuTransparent = transparent;
    g_startMenuOpaque = startMenuOpaque;
    g_menuFadeIn = fadeIn;
    g_menuAlpha = alpha;
    if (!transparent)
        return;
    // The system's own menu animation would fight the fade. Switch it off only when it is
    // on, so a repeated call (the switch itself broadcasts WM_WININICHANGE) keeps the
    // value stored first and never broadcasts again.
    BOOL animation = FALSE;
    if (SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &animation, 0) && animation) {
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(FALSE)),
                              SPIF_SENDCHANGE);
        if (saved)
            *saved = 1;
    }
}

void __cdecl taskbarTransparent(int transparent, int alpha, int opaqueWhenMaximized, int fadeIn) {
    g_taskbarTransparent = transparent;
    g_taskbarAlpha = alpha;
    g_taskbarOpaqueWhenMaximized = opaqueWhenMaximized;
    g_taskbarFadeIn = fadeIn;
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    if (!taskbar)
        return;
    LONG_PTR exStyle = GetWindowLongPtrA(taskbar, GWL_EXSTYLE);
    if (!transparent) {
        if (exStyle & WS_EX_LAYERED) {
            SetLayeredWindowAttributes(taskbar, 0, 255, LWA_ALPHA);
            SetWindowLongPtrA(taskbar, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
        }
        g_taskbarOpaqueForMaximized = 0;
        return;
    }
    if (!(exStyle & WS_EX_LAYERED)) {
        SetWindowLongPtrA(taskbar, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        SetLayeredWindowAttributes(taskbar, 0, 255, LWA_ALPHA);
    }
    g_taskbarOpaqueForMaximized = opaqueWhenMaximized && MaximizedWindowExists() ? 1 : 0;
    if (g_mainWindow)
        Post(g_taskbarOpaqueForMaximized ? TASKBAR_FADE_IN : TASKBAR_FADE_OUT, taskbar, 0);
}

void __cdecl enableHook(int on) { g_enabled = on ? 1 : 0; }

int __cdecl isMenuWindow(HWND window) { return IsPopupMenuWindow(window) ? 1 : 0; }

int __cdecl isAppMenuWindow(HWND) { return 0; }

int __cdecl isVisualStyleStartMenuWindow(HWND window) { return HasClass(window, "DV2ControlHost") ? 1 : 0; }

void __cdecl setIncludeMenuClassName(char** names, int count) {
    if (count < 0 || !names)
        count = 0;
    if (count > 8)
        count = 8;
    for (int i = 0; i < count; ++i)
        CopyText(g_menuClasses[i], sizeof g_menuClasses[i], names[i]);
    g_menuClassCount = count;
}

void __cdecl setPopupMenuItem(const char* title, int* messages, int* ids, char** texts, int count) {
    if (count < 0 || !messages || !ids || !texts)
        count = 0;
    if (count > 8)
        count = 8;
    CopyText(g_popupTitle, sizeof g_popupTitle, title);
    for (int i = 0; i < count; ++i) {
        g_popupMessages[i] = messages[i];
        g_popupIds[i] = ids[i];
        CopyText(g_popupTexts[i], sizeof g_popupTexts[i], texts[i]);
    }
    g_popupCount = count;
}

void __cdecl setDialogStatus(int sheetOpen, int languageDialogOpen) {
    g_sheetOpen = sheetOpen;
    g_languageDialogOpen = languageDialogOpen;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

}  // extern "C"
