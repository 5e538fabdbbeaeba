// The hook library itself. Global hooks run this code inside every hooked process, so the
// state they need lives in a data section shared by all processes that load the library;
// everything else (module handle, registered message id) is per process.
#include "hook-library/ZTHookApi.h"

#define ZTHOOK_SHARED __attribute__((section(".ZTHook"), shared))

// Only fully initialised variables may go into the shared section: uninitialised ones
// would land in the unshared .bss.
HWND g_dockWindow ZTHOOK_SHARED = nullptr;
HHOOK g_mouseHook ZTHOOK_SHARED = nullptr;
HHOOK g_cbtHook ZTHOOK_SHARED = nullptr;
HHOOK g_keyboardHook ZTHOOK_SHARED = nullptr;
LONG g_cbtDisableCount ZTHOOK_SHARED = 0;
LONG g_minimizeToDock ZTHOOK_SHARED = 1;  // the dock never sends its setting at start-up

namespace {

HINSTANCE g_module = nullptr;

UINT MinimizeMessage()
{
    static const UINT message = RegisterWindowMessageW(ztlib::hook::kMinimizeMessageName);
    return message;
}

LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Reports every minimize, maximize and restore to the dock; when the dock answers 1 it
// takes the minimize over and the system's own is cancelled.
LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_MINMAX && g_cbtDisableCount == 0 && g_minimizeToDock != 0) {
        HWND dock = g_dockWindow;
        if (dock && IsWindow(dock)) {
            DWORD_PTR answer = 0;
            if (SendMessageTimeoutW(dock, MinimizeMessage(), wParam, LOWORD(lParam), SMTO_ABORTIFHUNG,
                                    ztlib::hook::kMinimizeReportTimeoutMs, &answer) && answer == 1)
                return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int Install(HHOOK& hook, int type, HOOKPROC procedure, HWND dockWindow)
{
    if (hook) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
    // A dock that died inside a context menu, or after switching minimizing off, left its
    // switches in the shared section: a new dock starts with reports on.
    InterlockedExchange(&g_cbtDisableCount, 0);
    InterlockedExchange(&g_minimizeToDock, 1);
    g_dockWindow = dockWindow;
    hook = SetWindowsHookExW(type, procedure, g_module, 0);
    return hook ? 1 : 0;
}

int Remove(HHOOK& hook)
{
    if (!hook)
        return 0;
    const BOOL removed = UnhookWindowsHookEx(hook);
    hook = nullptr;
    if (!g_mouseHook && !g_cbtHook && !g_keyboardHook)
        g_dockWindow = nullptr;
    return removed ? 1 : 0;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" {

int WINAPI ZTSetHookMouse(HWND dockWindow) { return Install(g_mouseHook, WH_MOUSE, MouseProc, dockWindow); }
int WINAPI ZTSetHookCBT(HWND dockWindow) { return Install(g_cbtHook, WH_CBT, CbtProc, dockWindow); }
int WINAPI ZTSetHookKeyboard(HWND dockWindow) { return Install(g_keyboardHook, WH_KEYBOARD, KeyboardProc, dockWindow); }
int WINAPI ZTRemoveHookKeyboard(HWND) { return Remove(g_keyboardHook); }
int WINAPI ZTRemoveHookCBT(HWND) { return Remove(g_cbtHook); }
int WINAPI ZTRemoveHookMouse(HWND) { return Remove(g_mouseHook); }

int WINAPI ZTHookDisable(int hookType)
{
    if (hookType != WH_CBT)
        return 0;
    InterlockedIncrement(&g_cbtDisableCount);
    return 1;
}

int WINAPI ZTHookEnable(int hookType)
{
    if (hookType != WH_CBT)
        return 0;
    // Never below zero: an unmatched enable must not swallow the next disable.
    LONG count = g_cbtDisableCount;
    while (count > 0) {
        const LONG seen = InterlockedCompareExchange(&g_cbtDisableCount, count - 1, count);
        if (seen == count)
            break;
        count = seen;
    }
    return 1;
}

int WINAPI ZTSetMinimize(BOOL minimizeToDock)
{
    InterlockedExchange(&g_minimizeToDock, minimizeToDock ? 1 : 0);
    return 1;
}

}  // extern "C"
