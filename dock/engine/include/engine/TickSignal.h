// What lets the tick thread sleep while the dock is at rest: the dock marks itself idle at the
// end of a tick that left nothing to animate, and anything that gives it something to animate
// again (a state bit, an item animation, a redraw request) wakes the thread, which then sends
// its next tick at once. Shared by the dock model and the tick thread; either may go first.
// A wake from another thread that comes while the dock is still deciding to go idle finds it
// not idle and does nothing: the dock therefore looks at its fields again after EnterIdle and
// wakes itself when one of them was set meanwhile (ZTDock::NoteTickOutcome).
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

namespace tolvane {

class TickSignal {
public:
    TickSignal() : event(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    ~TickSignal()
    {
        if (event)
            ::CloseHandle(event);
    }
    TickSignal(const TickSignal&) = delete;
    TickSignal& operator=(const TickSignal&) = delete;

    // Called by the dock (UI thread) at the end of a tick that left nothing running.
    void EnterIdle()
    {
        if (goingIdle)
            goingIdle();
        idle.store(true);
    }
    // Called from any thread when there is something to animate: ends the idle wait. Costs
    // nothing while the ticks run anyway.
    void Wake()
    {
        if (idle.exchange(false) && event)
            ::SetEvent(event);
    }
    // Ends the wait whatever the state (the thread is being stopped).
    void Release()
    {
        idle.store(false);
        if (event)
            ::SetEvent(event);
    }
    bool IsIdle() const { return idle.load(); }
    // The auto-reset event the tick thread waits on while the dock is idle.
    HANDLE Handle() const { return event; }
    // For tests: runs on the dock's thread as it goes idle, before it is marked idle, so that a
    // test can wake the dock from a second thread at exactly that moment.
    void SetGoingIdleHook(std::function<void()> hook) { goingIdle = std::move(hook); }

private:
    HANDLE event;
    std::atomic<bool> idle{false};
    std::function<void()> goingIdle;
};

// A field of the dock model whose non-zero value means "tick again" (the redraw flag, the
// animation state word): giving it a non-zero value wakes the ticks. Clearing never wakes.
// Atomic: the effect thread sets the redraw flag while the tick reads and clears it.
template <class T>
class WakingValue {
public:
    explicit WakingValue(TickSignal* signal) : signal(signal) {}
    WakingValue(const WakingValue&) = delete;

    WakingValue& operator=(T newValue)
    {
        value.store(newValue);
        if (newValue != 0 && signal)
            signal->Wake();
        return *this;
    }
    WakingValue& operator=(const WakingValue& other) { return *this = other.value.load(); }
    WakingValue& operator|=(T bits)
    {
        value.fetch_or(bits);
        if (bits != 0 && signal)
            signal->Wake();
        return *this;
    }
    WakingValue& operator&=(T bits)
    {
        value.fetch_and(bits);
        return *this;
    }
    // Sets the value without waking: for a caller that runs the tick itself at once.
    void SetWithoutWaking(T newValue) { value.store(newValue); }
    // Clears the value and answers what it was: a value set by another thread after this
    // stays set for the next tick.
    T Take() { return value.exchange(0); }
    operator T() const { return value.load(); }

private:
    std::atomic<T> value{0};
    TickSignal* signal;
};

} // namespace tolvane
