// The tick thread: the one clock of every dock animation. It only sends WM_ZTDOCK_TICK to
// the dock window and sleeps 5 ms, so each step, layout and repaint runs on the UI thread,
// one at a time, and a busy UI thread slows the animation instead of piling ticks up. Given
// the dock's tick signal, it sleeps without sending while the dock has nothing to animate,
// until the dock wakes it.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "engine/TickSignal.h"
#include "foundation/Thread.h"

class CZTDockThread : public CThread<CZTDockThread> {
public:
    // Where the thread finds the dock window on each tick. Answers false when there is no
    // dock window (any more); the handle may be stale, the thread checks it.
    using DockWindowQuery = bool (*)(void* context, HWND& window);

    // Creates the thread suspended; IsStarted() tells whether that worked. The owner
    // resumes it with Resume once the dock window and the hooks are in place.
    CZTDockThread(DockWindowQuery query, void* context);
    ~CZTDockThread() override;

    // The dock's signal (before Resume): after a tick that left the dock idle the thread waits
    // on it instead of ticking on. Without one it ticks every 5 ms whatever the dock does.
    void SetSignal(std::shared_ptr<tolvane::TickSignal> dockSignal) { signal = std::move(dockSignal); }

    void Resume();
    // The body leaves its loop at its next test (or its idle wait); the tick being sent (if
    // any) completes.
    void Stop()
    {
        running = false;
        if (signal)
            signal->Release();
    }
    // Stops, waits while dispatching this thread's messages (a tick may be blocked in
    // SendMessage to this thread), and closes the handle. A second call does nothing.
    void StopAndJoin();

    unsigned Run();

    static constexpr DWORD kTickSleepMs = 5;

private:
    std::atomic<bool> running{true};
    unsigned threadId = 0;
    DockWindowQuery query;
    void* context;
    std::shared_ptr<tolvane::TickSignal> signal;
};
