// Second process of the hook test: shows a window, minimizes it, then restores it, and
// reports through its exit code whether each step took effect (bit 0: the window became
// minimized; bit 1: the window was normal again after the restore). Bit 4 is always set: it
// tells the test that the helper's own code ran, and not just its start.
// With the argument "die-in-menu" it plays a dock that dies while its context menu is open
// and minimizing is switched off: it leaves both switches of the library set and ends
// without a word.
#include <windows.h>

#include <cwchar>

#include "hook-library/ZTHookApi.h"

namespace {
constexpr int kRan = 0x10;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    if (commandLine && std::wcsstr(commandLine, L"die-in-menu")) {
        ZTHookDisable(WH_CBT);
        ZTSetMinimize(FALSE);
        TerminateProcess(GetCurrentProcess(), kRan);
    }
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"HookMinimizeHelper";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"helper", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                  nullptr, nullptr, instance, nullptr);
    if (!window)
        return kRan | 0x100;
    ShowWindow(window, SW_SHOWNORMAL);
    int result = kRan;
    ShowWindow(window, SW_MINIMIZE);
    if (IsIconic(window))
        result |= 1;
    ShowWindow(window, SW_RESTORE);
    if (!IsIconic(window))
        result |= 2;
    DestroyWindow(window);
    return result;
}
