// ModelessWindows: the thread's registry of modeless dialogs and sheets.
#include "kit/ModelessWindows.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace kit {

namespace {

struct Entry
{
    HWND window;
    ModelessWindows::Kind kind;
};

// Modeless windows belong to the thread that created them, as does the loop that routes
// their messages.
thread_local std::vector<Entry> t_windows;

} // namespace

void ModelessWindows::Add(HWND window, Kind kind)
{
    if (!window || Contains(window)) {
        return;
    }
    t_windows.push_back({window, kind});
}

void ModelessWindows::Remove(HWND window) noexcept
{
    t_windows.erase(std::remove_if(t_windows.begin(), t_windows.end(),
                                   [window](const Entry& entry) { return entry.window == window; }),
                    t_windows.end());
}

bool ModelessWindows::Contains(HWND window) noexcept
{
    return std::any_of(t_windows.begin(), t_windows.end(),
                       [window](const Entry& entry) { return entry.window == window; });
}

BOOL ModelessWindows::PreTranslateMessage(MSG* message) noexcept
{
    if (!message || !message->hwnd || t_windows.empty()) {
        return FALSE;
    }
    try {
        // A sheet may be destroyed (and leave) while it handles the message: walk a copy.
        std::vector<Entry> windows = t_windows;
        for (const Entry& entry : windows) {
            if (!Contains(entry.window) || !IsWindow(entry.window)) {
                continue;
            }
            if (message->hwnd != entry.window && !IsChild(entry.window, message->hwnd)) {
                continue;
            }
            if (entry.kind == Kind::Dialog) {
                return IsDialogMessageW(entry.window, message);
            }
            if (!PropSheet_IsDialogMessage(entry.window, message)) {
                return FALSE;
            }
            if (IsWindow(entry.window) && !PropSheet_GetCurrentPageHwnd(entry.window)) {
                DestroyWindow(entry.window);
            }
            return TRUE;
        }
    } catch (...) {
    }
    return FALSE;
}

} // namespace kit
