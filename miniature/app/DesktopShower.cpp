// Moving windows away from the work areas and back.
#include "DesktopShower.h"

#include "MiniatureLayout.h"
#include "SettingsStore.h"
#include "TextUtils.h"
#include "WindowUtils.h"
#include "resource.h"

#include <algorithm>

namespace
{

bool IsMinimizedState(UINT showCmd)
{
    return showCmd == SW_SHOWMINIMIZED || showCmd == SW_MINIMIZE;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM data)
{
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

// The nearest window above this one that is not topmost: the window it goes back under
// (placing it under a topmost window would make it topmost too). Null at the top.
HWND WindowAboveInItsBand(HWND window)
{
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
        if (!(GetWindowLongPtrW(above, GWL_EXSTYLE) & WS_EX_TOPMOST))
            return above;
    return nullptr;
}

} // namespace

DesktopShower::DesktopShower() : m_ignoredClasses(IgnoredWindowClasses()) {}

DesktopShower::~DesktopShower() = default;

std::vector<MonitorRect> DesktopShower::ShrinkWorkAreas(std::vector<MonitorRect> monitors)
{
    for (MonitorRect& monitor : monitors)
    {
        RECT& work = monitor.work;
        work.left += 10;
        work.right -= 10;
        work.top += 10;
        work.bottom -= 10;
        if (work.right < work.left)
            work.left = work.right = (work.left + work.right) / 2;
        if (work.bottom < work.top)
            work.top = work.bottom = (work.top + work.bottom) / 2;
    }
    return monitors;
}

bool DesktopShower::TouchesWorkArea(const RECT& rect, const std::vector<MonitorRect>& monitors)
{
    return std::any_of(monitors.begin(), monitors.end(), [&](const MonitorRect& monitor) {
        const RECT& work = monitor.work;
        return !(rect.right < work.left || rect.left > work.right || rect.bottom < work.top ||
                 rect.top > work.bottom);
    });
}

void DesktopShower::Show()
{
    m_excludeTexts.clear();
    for (const std::wstring& text : SettingsStore::Instance().GetDesktopExcludes())
        m_excludeTexts.push_back(ToLower(text));

    m_foreground = GetForegroundWindow();
    m_focusDialog = std::make_unique<KitDialog>(IDD_RESTOREWINDOWS);
    if (m_focusDialog->Create(nullptr))
    {
        ShowWindow(m_focusDialog->Handle(), SW_SHOWNORMAL);
        SetWindowPos(m_focusDialog->Handle(), nullptr, 0, 0, 1, 1, SWP_NOZORDER);
    }

    m_monitors = ShrinkWorkAreas(GetMonitorRects());

    m_windows.clear();
    m_moved.clear();
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows)
        if (IsWindowVisible(window))
            Classify(window);

    // Away means off every monitor, not only off the shrunk work areas: no strip of a
    // window may stay at a screen edge or over a task bar.
    std::vector<MonitorRect> screens = GetMonitorRects();
    for (MonitorRect& screen : screens)
        screen.work = screen.monitor;
    for (auto it = m_moved.rbegin(); it != m_moved.rend(); ++it)
    {
        // A maximized window is restored first, so that it moves as an ordinary window and
        // has its restored size and place to come back to. (The placement of another
        // program's window cannot be trusted for that: Wine reports its current rectangle.)
        if (it->maximized)
        {
            ShowWindow(it->window, SW_SHOWNOACTIVATE);
            GetWindowRect(it->window, &it->restored);
        }
        const POINT target = MiniatureLayout::PlaceOffscreen(it->maximized ? it->restored : it->rect, screens);
        SetWindowPos(it->window, nullptr, target.x, target.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    m_shown = true;
    if (m_focusDialog && m_focusDialog->Handle())
        ForceForeground(m_focusDialog->Handle());
}

void DesktopShower::Classify(HWND window)
{
    if (window == FocusDialog())
        return;
    RECT rect = {};
    GetWindowRect(window, &rect);
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    // A program that does not answer would block us in the move: such a window is only listed.
    const bool movable = !IsMinimizedState(placement.showCmd) && !IsIconic(window) &&
                         TouchesWorkArea(rect, m_monitors) && AnswersWithin(window);

    std::wstring className, title;
    const int kind = ShellKind(window, &className, &title);
    if (kind != kShellOrdinary)
        return;
    const std::wstring lowerTitle = ToLower(title);
    const std::wstring lowerClass = ToLower(className);
    for (const std::wstring& text : m_excludeTexts)
        if (lowerTitle.find(text) != std::wstring::npos || lowerClass.find(text) != std::wstring::npos)
            return;
    if (m_ignoredClasses.count(className))
        return;

    m_windows.push_back(window);
    if (movable)
        m_moved.push_back({window, rect, placement.showCmd == SW_SHOWMAXIMIZED, rect});
}

void DesktopShower::Restore()
{
    PutBack();
    // Maximizing a window again activated it: the window that was active comes back.
    if (m_foreground && IsWindow(m_foreground) && IsWindowVisible(m_foreground))
        ForceForeground(m_foreground);
    m_foreground = nullptr;
}

void DesktopShower::PutBack()
{
    // The focus dialog goes first, so that its deactivation cannot undo a maximize.
    m_focusDialog.reset();
    for (auto it = m_moved.rbegin(); it != m_moved.rend(); ++it)
    {
        if (!IsWindow(it->window))
            continue;
        // A program that does not answer gets its moves queued, so that we return at once.
        const bool hung = !AnswersWithin(it->window);
        const UINT async = hung ? SWP_ASYNCWINDOWPOS : 0;
        if (it->maximized)
        {
            // Back to its restored place first, then maximized again there (on its own
            // monitor): un-maximizing it later gives that place back.
            SetWindowPos(it->window, nullptr, it->restored.left, it->restored.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | async);
            // Maximizing also raises the window: it goes back under the window it was under.
            HWND above = WindowAboveInItsBand(it->window);
            if (hung)
                ShowWindowAsync(it->window, SW_SHOWMAXIMIZED);
            else
                ShowWindow(it->window, SW_SHOWMAXIMIZED);
            SetWindowPos(it->window, above ? above : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | async);
            continue;
        }
        SetWindowPos(it->window, nullptr, it->rect.left, it->rect.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | async);
    }
    m_moved.clear();
    m_windows.clear();
    m_shown = false;
}

void DesktopShower::Toggle()
{
    if (m_shown)
        Restore();
    else
        Show();
}

void DesktopShower::RestoreIfShown()
{
    if (m_shown)
        Restore();
}

void DesktopShower::CheckForeground()
{
    if (!m_shown)
        return;
    HWND foreground = GetForegroundWindow();
    if (!foreground || foreground == FocusDialog())
        return;
    if (std::find(m_windows.begin(), m_windows.end(), foreground) == m_windows.end())
        return;
    PutBack();
    m_foreground = nullptr;
    ForceForeground(foreground);
}
