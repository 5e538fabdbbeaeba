// What lets the tick thread sleep while the dock is at rest: the dock marks itself idle at the
// end of a tick that left nothing to animate, and anything that gives it something to animate
// again (a state bit, an item animation, a redraw request) wakes the thread, which then sends
// its next tick at once. Shared by the dock model and the tick thread; either may go first.
#pragma once

#include <windows.h>

#include <atomic>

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
    void EnterIdle() { idle.store(true); }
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

private:
    HANDLE event;
    std::atomic<bool> idle{false};
};

// A field of the dock model whose non-zero value means "tick again" (the redraw flag, the
// animation state word): giving it a non-zero value wakes the ticks. Clearing never wakes.
template <class T>
class WakingValue {
public:
    explicit WakingValue(TickSignal* signal) : signal(signal) {}
    WakingValue(const WakingValue&) = delete;

    WakingValue& operator=(T newValue)
    {
        value = newValue;
        if (newValue != 0 && signal)
            signal->Wake();
        return *this;
    }
    WakingValue& operator=(const WakingValue& other) { return *this = other.value; }
    WakingValue& operator|=(T bits) { return *this = static_cast<T>(value | bits); }
    WakingValue& operator&=(T bits)
    {
        value = static_cast<T>(value & bits);
        return *this;
    }
    // Sets the value without waking: for a caller that runs the tick itself at once.
    void SetWithoutWaking(T newValue) { value = newValue; }
    operator T() const { return value; }

private:
    T value = 0;
    TickSignal* signal;
};

} // namespace tolvane
