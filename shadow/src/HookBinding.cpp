// Binding of the hook library's entry points and the calls that skip missing ones.
#include "HookBinding.h"

#include <cstdio>

#include "State.h"

// Keeps the hook library's entry points in one table and routes calls through wrappers that do
// nothing, or answer 0, when an entry is null. BindHookLibrary fills the table and
// ClearHookBinding empties it, after which the wrappers are inert again. RegisterToolMessages
// separately stores in g_state the system-wide ids of the messages named here.
HookBinding g_hooks;

namespace {
template <typename Fn>
void Bind(HMODULE library, const char* name, Fn& target) {
    target = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
}  // namespace

void BindHookLibrary(HMODULE library) {
    // Clearing first means that a null library, or one lacking some entries, leaves no pointer
    // from an earlier library behind.
    ClearHookBinding();
    if (!library)
        return;
    Bind(library, "startHook", g_hooks.startHook);
    Bind(library, "endHook", g_hooks.endHook);
    Bind(library, "createShadowAll", g_hooks.createShadowAll);
    Bind(library, "menuTransparent", g_hooks.menuTransparent);
    Bind(library, "taskbarTransparent", g_hooks.taskbarTransparent);
    Bind(library, "enableHook", g_hooks.enableHook);
    Bind(library, "isMenuWindow", g_hooks.isMenuWindow);
    Bind(library, "isAppMenuWindow", g_hooks.isAppMenuWindow);
    Bind(library, "isVisualStyleStartMenuWindow", g_hooks.isVisualStyleStartMenuWindow);
    Bind(library, "setIncludeMenuClassName", g_hooks.setIncludeMenuClassName);
    Bind(library, "setPopupMenuItem", g_hooks.setPopupMenuItem);
    Bind(library, "setDialogStatus", g_hooks.setDialogStatus);
}

// Has to run when the library is unloaded, or the table would keep pointers into unmapped code.
void ClearHookBinding() { g_hooks = HookBinding{}; }

int HookStartHook(HWND mainWindow, HINSTANCE library, UINT* ids, DWORD marker) {
    // An unbound entry gives 0, the same value a caller gets when the library itself answers 0.
    return g_hooks.startHook ? g_hooks.startHook(mainWindow, library, ids, marker) : 0;
}
void HookEndHook() {
    if (g_hooks.endHook)
        g_hooks.endHook();
}
void HookCreateShadowAll() {
    if (g_hooks.createShadowAll)
        g_hooks.createShadowAll();
}
void HookMenuTransparent(int transparent, int startMenuOpaque, int* saved, int fadeIn, int alpha) {
    if (g_hooks.menuTransparent)
        g_hooks.menuTransparent(transparent, startMenuOpaque, saved, fadeIn, alpha);
}
void HookTaskbarTransparent(int transparent, int alpha, int opaqueWhenMaximized, int fadeIn) {
    if (g_hooks.taskbarTransparent)
        g_hooks.taskbarTransparent(transparent, alpha, opaqueWhenMaximized, fadeIn);
}
void HookEnableHook(int on) {
    if (g_hooks.enableHook)
        g_hooks.enableHook(on);
}
int HookIsMenuWindow(HWND window) { return g_hooks.isMenuWindow ? g_hooks.isMenuWindow(window) : 0; }
int HookIsVisualStyleStartMenuWindow(HWND window) {
    return g_hooks.isVisualStyleStartMenuWindow ? g_hooks.isVisualStyleStartMenuWindow(window) : 0;
}
void HookSetIncludeMenuClassName(char** names, int count) {
    if (g_hooks.setIncludeMenuClassName)
        g_hooks.setIncludeMenuClassName(names, count);
}
void HookSetPopupMenuItem(const char* title, int* messages, int* ids, char** texts, int count) {
    if (g_hooks.setPopupMenuItem)
        g_hooks.setPopupMenuItem(title, messages, ids, texts, count);
}
void HookSetDialogStatus(int sheetOpen, int languageDialogOpen) {
    if (g_hooks.setDialogStatus)
        g_hooks.setDialogStatus(sheetOpen, languageDialogOpen);
}

// The position is the index into g_state.hookMessages, so reordering names here would swap the
// meaning of messages.
const char* const kHookMessageNames[14] = {
    "VoMsgCreateWnd",     "VoMsgDestroyWnd",   "VoMsgAddShadow",        "VoMsgActivate",
    "VoMsgPosChanging",   "VoMsgPosChanged",   "VoMsgSize",             "VoMsgEnterSizeMove",
    "VoMsgExitSizeMove",  "VoMsgMenuFadeIn",   "VoMsgMenuFadeInCancel", "VoMsgShowWindow",
    "VoMsgTaskbarFadeIn", "VoMsgTaskbarFadeOut",
};

void RegisterToolMessages() {
    // The shell broadcasts this message when it creates the taskbar, for instance after Explorer
    // restarts.
    g_state.taskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
    for (int i = 0; i < kHookMessageCount; ++i)
        g_state.hookMessages[i] = RegisterWindowMessageA(kHookMessageNames[i]);
    for (int i = 0; i < kPopupMessageCount; ++i) {
        // "VoMsgPopup_07" needs 14 bytes with its terminator. The two-digit number is part of the
        // name, so "VoMsgPopup_7" would register a different message.
        char name[16];
        snprintf(name, sizeof name, "VoMsgPopup_%02d", i);
        g_state.popupMessages[i] = RegisterWindowMessageA(name);
    }
}
