// Application to front.
#include "AppToFront.h"

#include "MiniatureLayout.h"
#include "TextUtils.h"
#include "WindowUtils.h"

#include <map>

namespace
{

// The left and top edges belong to the work area and the right and bottom edges do not, so with
// areas 0 to 1920 and 1920 to 3840 a window starting at 1920 counts for the second alone. The last
// two tests drop an empty rectangle lying on the left or top edge.
bool StartsInside(const RECT& window, const RECT& work)
{
    return work.left <= window.left && window.left < work.right && work.top <= window.top &&
           window.top < work.bottom && window.right > work.left && window.bottom > work.top;
}

// The monitor a record belongs to: the one whose work area holds its top-left corner,
// else the nearest (a maximized window starts outside its work area by its frame).
size_t MonitorOf(const WindowRecord& record, const std::vector<MonitorRect>& monitors)
{
    for (size_t i = 0; i < monitors.size(); ++i)
        if (StartsInside(record.rect, monitors[i].work))
            return i;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromWindow(record.window, MONITOR_DEFAULTTONEAREST), &info))
        for (size_t i = 0; i < monitors.size(); ++i)
            if (EqualRect(&monitors[i].monitor, &info.rcMonitor))
                return i;
    // An index equal to the size matches no monitor in the loop of AppToFront, so such a window is
    // skipped.
    return monitors.size();
}

} // namespace

void AppToFront(bool arrange)
{
    HWND foreground = GetForegroundWindow();
    if (!foreground || IsFullScreenForeground())
        return;
    const std::wstring program = ToLower(GetWindowExeName(foreground));
    const std::vector<WindowRecord> windows = ListTitledWindows(true);
    const std::vector<MonitorRect> monitors = GetMonitorRects();

    // Each window's program is read once per call.
    std::map<HWND, bool> ofProgram;
    for (const WindowRecord& record : windows)
        if (!ofProgram.count(record.window))
            ofProgram[record.window] = ToLower(GetWindowExeName(record.window)) == program;

    for (size_t m = 0; m < monitors.size(); ++m)
    {
        std::vector<WindowRecord> collected;
        // Walked from the back: each raise puts a window over the ones raised before it, so the
        // first window in the list ends on top.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        {
            if (MonitorOf(*it, monitors) != m || !ofProgram[it->window] || !IsWindowVisible(it->window))
                continue;
            WINDOWPLACEMENT placement = {};
            // GetWindowPlacement needs the length set beforehand; if it fails, showCmd stays 0 and
            // IsIconic still catches a minimized window.
            placement.length = sizeof(placement);
            GetWindowPlacement(it->window, &placement);
            if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE || IsIconic(it->window))
                continue;
            // A maximized window is raised but kept out of the collected records, so arranging
            // does not resize it.
            if (placement.showCmd == SW_SHOWMAXIMIZED)
            {
                BringToFrontWithoutWaiting(it->window);
                continue;
            }
            collected.push_back(*it);
        }
        if (arrange)
        {
            const RECT& work = monitors[m].work;
            MiniatureLayout layout(work.left, work.top, work.right, work.bottom);
            // The new rectangles are read from these same records in the loop below; without
            // arrange only the raise takes place.
            layout.ArrangeWindowRecords(collected);
        }
        for (const WindowRecord& record : collected)
        {
            // Queued to the program, like the raise: one that stopped answering holds up nothing.
            if (arrange)
                SetWindowPos(record.window, nullptr, record.rect.left, record.rect.top,
                             record.rect.right - record.rect.left, record.rect.bottom - record.rect.top,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
            BringToFrontWithoutWaiting(record.window);
        }
    }
}
