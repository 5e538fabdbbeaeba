// CaptureHiding: hiding windows for the screen captures and putting them back where they lay.
#include "CaptureHiding.h"

#include "WindowUtils.h"

#include <algorithm>
#include <mutex>

namespace
{
// The windows hidden by the views of this process, for the program's last moment.
std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<HWND>& Registry()
{
    static std::vector<HWND> windows;
    return windows;
}

void Unregister(HWND window)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    std::vector<HWND>& windows = Registry();
    const auto found = std::find(windows.begin(), windows.end(), window);
    if (found != windows.end())
        windows.erase(found);
}

bool IsTopmost(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void ShowWithoutWaiting(HWND window)
{
    // Queued to the window's thread: a program that stopped answering holds up nothing.
    ShowWindowAsync(window, SW_SHOWNA);
}

// A window whose program answers is shown and put in its place before the view takes the
// foreground: queued, the requests could land after it and take the foreground from it.
void ShowAt(HWND window, HWND above)
{
    const UINT place = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (AnswersWithin(window))
    {
        ShowWindow(window, SW_SHOWNA);
        SetWindowPos(window, above, 0, 0, 0, 0, place);
        return;
    }
    ShowWithoutWaiting(window);
    SetWindowPos(window, above, 0, 0, 0, 0, place | SWP_ASYNCWINDOWPOS);
}
} // namespace

CaptureHiding::CaptureHiding(std::vector<HWND> stacking) : stacking_(std::move(stacking)) {}

CaptureHiding::~CaptureHiding()
{
    ShowAll();
}

void CaptureHiding::Hide(HWND window)
{
    if (IsHidden(window))
        return;
    {
        // Listed before it goes, so that the program's end can never miss it.
        std::lock_guard<std::mutex> guard(RegistryLock());
        Registry().push_back(window);
    }
    hidden_.push_back(window);
    // A window whose program did not answer for its picture (or that the system took for
    // hung) comes here too: when it does not answer now either, the request is queued for it.
    if (AnswersWithin(window))
        ShowWindow(window, SW_HIDE);
    else
        ShowWindowAsync(window, SW_HIDE);
}

bool CaptureHiding::IsHidden(HWND window) const
{
    return std::find(hidden_.begin(), hidden_.end(), window) != hidden_.end();
}

void CaptureHiding::ShowAll()
{
    if (hidden_.empty())
        return;
    for (HWND window : stacking_)
    {
        if (!IsHidden(window))
            continue;
        // The nearest window above it that is on the screen (or coming back to it) and in
        // the same band, topmost or not; none means it lay at the top of its band.
        HWND above = HWND_TOP;
        const bool topmost = IsTopmost(window);
        const auto at = std::find(stacking_.begin(), stacking_.end(), window);
        for (auto it = std::make_reverse_iterator(at); it != stacking_.rend(); ++it)
            if ((IsWindowVisible(*it) || IsHidden(*it)) && IsTopmost(*it) == topmost)
            {
                above = *it;
                break;
            }
        ShowAt(window, above);
        Unregister(window);
    }
    // Windows that were not in the stacking (none should be) still come back.
    for (HWND window : hidden_)
    {
        ShowWithoutWaiting(window);
        Unregister(window);
    }
    hidden_.clear();
}

void ShowWindowsHiddenForCapture()
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    for (HWND window : Registry())
        ShowWithoutWaiting(window);
    Registry().clear();
}
