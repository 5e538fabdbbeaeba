// The one running dock of a session. Two docks would both install the hook library (the
// second one's removal then leaves the first taking no minimized windows) and each would write
// its own item list over the other's. The first dock holds a named mutex for its whole run; a
// later start finds it taken, brings the running dock forward and ends without touching
// anything.
#pragma once

#include <windows.h>

namespace tolvane {

class DockInstance {
public:
    // The mutex lives in the session's own namespace: one dock per logged-on desktop, as the
    // hooks it installs reach that whole desktop.
    static constexpr const wchar_t* kMutexName = L"Local\\OrvantaTolvaneRunMutex";
    static constexpr const wchar_t* kWindowClass = L"ZTDockClass";

    explicit DockInstance(const wchar_t* mutexName = kMutexName);
    ~DockInstance();
    DockInstance(const DockInstance&) = delete;
    DockInstance& operator=(const DockInstance&) = delete;

    // Whether another dock held the mutex already: CreateMutex tells it reliably even when
    // two start at the same moment.
    bool OtherRuns() const { return otherRuns; }

    // Brings the running dock's window forward, when it has one yet; answers whether it did.
    static bool BringRunningDockForward();

private:
    HANDLE mutex = nullptr;
    bool otherRuns = false;
};

} // namespace tolvane
