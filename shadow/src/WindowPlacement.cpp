// Foreground forcing and placement beside the taskbar.
#include "WindowPlacement.h"

#include "Seams.h"

// Brings a window to the front despite the system's limits on foreground changes, and places a
// dialog beside the taskbar. ForceForeground first joins the input of the two threads and, if that
// fails, sets the foreground lock timeout to 0 for a second try; its answer tells whether the
// window really came to the front. PlaceNearTaskbar collects the rectangles and the screen size,
// and NearTaskbarPosition does only the arithmetic.
bool ForceForeground(HWND window) {
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    HWND foreground = GetForegroundWindow();
    if (foreground == window)
        return true;
    DWORD ownThread = GetWindowThreadProcessId(window, nullptr);
    DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    if (foregroundThread && AttachThreadInput(ownThread, foregroundThread, TRUE)) {
        BringWindowToTop(window);
        SetForegroundWindow(window);
        // Undoes the attachment at once; otherwise the two threads would go on sharing their input
        // state.
        AttachThreadInput(ownThread, foregroundThread, FALSE);
        if (GetForegroundWindow() == window)
            return true;
    }
    DWORD timeout = 0;
    SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    BringWindowToTop(window);
    SetForegroundWindow(window);
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(timeout)),
                          SPIF_SENDCHANGE);
    return GetForegroundWindow() == window;
}

// A taskbar wider than tall counts as horizontal. With a vertical one spanning 0 to 60 on a 1920 x
// 1080 screen, a 300 x 200 dialog goes to x = 62, y = 878.
POINT NearTaskbarPosition(int w, int h, const RECT& taskbar, int screenWidth, int screenHeight) {
    POINT at;
    int taskbarWidth = taskbar.right - taskbar.left;
    int taskbarHeight = taskbar.bottom - taskbar.top;
    if (taskbarWidth > taskbarHeight) {
        at.x = screenWidth - w - 32;
        at.y = taskbar.top < screenHeight / 2 ? taskbar.bottom + 2 : taskbar.top - h - 32;
        // A dialog too tall for the space above the taskbar keeps its top edge on the screen.
        if (at.y < 0)
            at.y = 0;
    } else {
        at.y = screenHeight - h - 2;
        at.x = taskbar.left < screenWidth / 2 ? taskbar.right + 2 : taskbar.left - w - 2;
        if (at.x < 0)
            at.x = 0;
    }
    return at;
}

void PlaceNearTaskbar(HWND window) {
    HWND taskbar = FindTaskbarWindow();
    RECT taskbarRect, own;
    if (!taskbar || !GetWindowRect(taskbar, &taskbarRect) || !GetWindowRect(window, &own))
        return;
    int w = own.right - own.left, h = own.bottom - own.top;
    POINT at = NearTaskbarPosition(w, h, taskbarRect, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(window, at.x, at.y, w, h, FALSE);
}
