// SnapshotCache: candidacy, entries and their byte total, trimming and prefetching.
#include "SnapshotCache.h"

#include "Capture.h"
#include "SettingsStore.h"
#include "TextUtils.h"
#include "WindowUtils.h"

#include <cstdlib>

namespace
{
const int kTextBuffer = 199;
const int kLongTextBuffer = 1000; // as ShellKind reads titles
const int kShortTextBuffer = 100; // as ShellKind reads class names

std::wstring CacheTitle(HWND window)
{
    return WindowTitle(window, kTextBuffer);
}
// A fresh capture that failed or shows one colour only is worse than a valid stored one.
bool IsWorseThan(const DibBitmap& fresh, const DibBitmap* stored)
{
    return stored && stored->valid && (!fresh.valid || fresh.IsOneColour());
}
} // namespace

SnapshotCache::SnapshotCache(SettingsStore& settings) : settings_(settings)
{
    // prefetch is still false and no monitor is known yet, so no window can qualify.
    Reload();
    maxEntries = 400;
    monitors = GetMonitorRects();
    ignoredClasses = IgnoredWindowClasses();
}

SnapshotCache::~SnapshotCache()
{
    RemoveAll();
}

bool SnapshotCache::IsCandidateWindow(HWND window, const std::vector<MonitorRect>& monitorList,
                                      std::wstring* classNameOut, std::wstring* titleOut)
{
    // The tests that need no answer from the window's program come first: reading the
    // title of a window of another thread is a message to it.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    RECT rect{};
    GetWindowRect(window, &rect);
    if (!IsWindowVisible(window) || placement.showCmd == SW_SHOWMINIMIZED ||
        placement.showCmd == SW_MINIMIZE || rect.left >= rect.right || rect.top >= rect.bottom)
        return false;
    bool onMonitor = false;
    for (const MonitorRect& m : monitorList)
        if (rect.left < m.work.right && rect.right > m.work.left && rect.top < m.work.bottom &&
            rect.bottom > m.work.top)
            onMonitor = true;
    if (!onMonitor)
        return false;
    wchar_t className[kTextBuffer] = L"";
    GetClassNameW(window, className, kTextBuffer);
    if (ignoredClasses.count(className))
        return false;
    // One read of the title serves the exclusions (its first 198 characters) and the shell
    // kind and the miniature (up to 999, as ShellKind reads them).
    const std::wstring title = WindowTitle(window, kLongTextBuffer);
    const std::wstring text = ToLower(title.substr(0, kTextBuffer - 1) + L" " + className);
    for (const std::wstring& exclusion : exclusions)
        if (text.find(exclusion) != std::wstring::npos)
            return false;
    const std::wstring shortClassName = std::wstring(className).substr(0, kShortTextBuffer - 1);
    if (ShellKindOf(shortClassName, title) != kShellOrdinary)
        return false;
    if (classNameOut)
        *classNameOut = shortClassName;
    if (titleOut)
        *titleOut = title;
    return true;
}

bool SnapshotCache::IsCandidate(HWND window)
{
    return ShellKind(window) == kShellOrdinary && IsCandidateWindow(window, monitors);
}

DibBitmap* SnapshotCache::Get(HWND window, const std::wstring& title, bool noCapture)
{
    auto found = index.find(window);
    if (found != index.end() && found->second->title == title)
        return found->second->bitmap;
    return noCapture ? nullptr : AddCapture(window, title);
}

DibBitmap* SnapshotCache::AddCapture(HWND window, const std::wstring& title)
{
    DibBitmap* bitmap = CaptureWindow(window);
    auto found = index.find(window);
    if (found != index.end() && IsWorseThan(*bitmap, found->second->bitmap))
    {
        // The window's last good picture stays, under the title it has now.
        delete bitmap;
        bitmap = found->second->bitmap;
        found->second->bitmap = nullptr;
        totalBytes -= bitmap->ByteSize();
    }
    Store(window, title, bitmap);
    return bitmap;
}

void SnapshotCache::Store(HWND window, const std::wstring& title, DibBitmap* bitmap)
{
    Remove(window);
    entries.push_back(CacheEntry{window, title, bitmap});
    index[window] = std::prev(entries.end());
    if (bitmap)
        totalBytes += bitmap->ByteSize();
}

void SnapshotCache::Remove(HWND window)
{
    auto found = index.find(window);
    if (found == index.end())
        return;
    DibBitmap* bitmap = found->second->bitmap;
    if (bitmap)
        totalBytes -= bitmap->ByteSize();
    // Captures that are not valid are stored too: free every bitmap object.
    delete bitmap;
    entries.erase(found->second);
    index.erase(found);
}

void SnapshotCache::RemoveAll()
{
    while (!entries.empty())
        Remove(entries.front().window);
}

void SnapshotCache::RemoveClosedWindows()
{
    // Pictures of windows that have closed are never shown again; kept, they would hold their
    // memory until the budget pushed them out, and a new window given the same handle could
    // show the closed one's picture.
    for (auto entry = entries.begin(); entry != entries.end();)
    {
        const HWND window = entry->window;
        ++entry;
        if (!IsWindow(window))
            Remove(window);
    }
}

void SnapshotCache::Trim()
{
    while (!entries.empty())
    {
        if (prefetch && (entries.size() < 2 ||
                         (totalBytes <= byteBudget && static_cast<int>(entries.size()) <= maxEntries)))
            break;
        Remove(entries.front().window);
    }
}

void SnapshotCache::PrefetchAll()
{
    if (!prefetch)
        return;
    const std::vector<HWND> windows = ListTopLevelWindows();
    RemoveAll();
    for (HWND window : windows)
    {
        if (totalBytes >= byteBudget)
            break;
        if (IsCandidate(window))
            AddCapture(window, CacheTitle(window));
    }
}

void SnapshotCache::PrefetchStep()
{
    if (!prefetch)
        return;
    RemoveClosedWindows();
    monitors = GetMonitorRects();
    const std::vector<HWND> windows = ListTopLevelWindows();
    if (windows.empty())
        return;
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        HWND window = windows[static_cast<size_t>(std::rand()) % windows.size()];
        if (IsCandidate(window))
        {
            AddCapture(window, CacheTitle(window));
            Trim();
            return;
        }
    }
}

void SnapshotCache::Reload()
{
    exclusions.clear();
    for (const std::wstring& text : settings_.GetWindowExcludes())
        exclusions.push_back(ToLower(text));
    byteBudget = settings_.Get("maxpresize").intValue;
    const bool wanted = settings_.Get("prefetch").boolValue;
    if (wanted == prefetch)
        return;
    prefetch = wanted;
    if (prefetch)
        PrefetchAll();
    else
        Trim();
}

SnapshotCache& GetSnapshotCache()
{
    static SnapshotCache cache(SettingsStore::Instance());
    return cache;
}
