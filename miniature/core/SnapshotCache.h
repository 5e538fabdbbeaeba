// The process-wide cache of window pictures, keyed by window handle, and the test that
// decides which top-level windows get a miniature at all. With "prefetch" on the main
// thread fills it ahead of a view within the "maxpresize" byte budget.
#pragma once

#include "DibBitmap.h"
#include "WindowTypes.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

class SettingsStore;

struct CacheEntry
{
    HWND window;
    std::wstring title;   // the title when the picture was taken
    DibBitmap* bitmap;    // owned by the cache
};

class SnapshotCache
{
public:
    int64_t totalBytes = 0;
    int64_t byteBudget = 0;
    int maxEntries = 400;
    std::list<CacheEntry> entries; // oldest first
    std::map<HWND, std::list<CacheEntry>::iterator> index;
    std::set<std::wstring> ignoredClasses; // IgnoredWindowClasses(), shared with show-desktop
    std::vector<std::wstring> exclusions; // lower-cased
    std::vector<MonitorRect> monitors;
    bool prefetch = false;

    explicit SnapshotCache(SettingsStore& settings);
    ~SnapshotCache();
    SnapshotCache(const SnapshotCache&) = delete;
    SnapshotCache& operator=(const SnapshotCache&) = delete;

    bool IsCandidate(HWND window);
    // For a candidate, hands out its class name and title as ShellKind reads them.
    bool IsCandidateWindow(HWND window, const std::vector<MonitorRect>& monitorList,
                           std::wstring* className = nullptr, std::wstring* title = nullptr);

    // The stored picture when its title matches; otherwise null with noCapture, else a
    // new capture.
    DibBitmap* Get(HWND window, const std::wstring& title, bool noCapture);
    DibBitmap* AddCapture(HWND window, const std::wstring& title);
    // Takes ownership of the bitmap, replacing the window's entry.
    void Store(HWND window, const std::wstring& title, DibBitmap* bitmap);
    void Remove(HWND window);

    void Trim();
    void PrefetchAll();
    void PrefetchStep();
    // Takes the exclusions, budget and prefetch setting again.
    void Reload();

    // Frees the pictures of windows that have closed (at each prefetch step and view's end).
    void RemoveClosedWindows();

private:
    void RemoveAll();
    SettingsStore& settings_;
};

// The process's cache over the process's settings, created on the first call.
SnapshotCache& GetSnapshotCache();
