// Taskbar hiding: one saved taskbar rectangle for the whole run.
#include "foundation/Taskbar.h"

namespace {

HWND FindShellTaskbar()
{
    return FindWindowW(L"Shell_TrayWnd", L"");
}

TaskbarFinder taskbarFinder = &FindShellTaskbar;
RECT savedTaskbarRect = {};

} // namespace

TaskbarFinder SetTaskbarFinder(TaskbarFinder finder)
{
    TaskbarFinder previous = taskbarFinder;
    taskbarFinder = finder != nullptr ? finder : &FindShellTaskbar;
    return previous;
}

BOOL ShowTaskbar(bool show)
{
    HWND taskbar = taskbarFinder();
    if (taskbar == nullptr)
        return 0;
    const bool visible = IsWindowVisible(taskbar) != FALSE;
    RECT workArea = {};
    if (!show && visible) {
        GetWindowRect(taskbar, &savedTaskbarRect);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
        RECT grown = {};
        UnionRect(&grown, &workArea, &savedTaskbarRect);
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &grown, 0);
        return ShowWindow(taskbar, SW_HIDE);
    }
    if (show && !visible) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
        RECT shrunk = workArea;
        SubtractRect(&shrunk, &workArea, &savedTaskbarRect);
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &shrunk, 0);
        // Shown without activation: the user's window keeps the keyboard when the dock starts
        // or its taskbar option changes.
        return ShowWindow(taskbar, SW_SHOWNA);
    }
    return 0;
}
