// Waiting in a test for what another thread, another process or the system does: a condition
// checked again and again until it holds or a bound passes. Never a fixed sleep: a slower
// machine only waits longer, and a condition that holds ends the wait at once.
//
// WaitFor only sleeps between the checks. WaitPumpingFor handles this thread's messages
// between them, for conditions that a window of this thread must bring about (its paints,
// its timers, what another process sends it); PumpFor handles them for a given time.
#pragma once

#include <windows.h>

namespace suite::test {

// Checks condition() until it holds or `milliseconds` have passed, calling betweenChecks()
// after every check that failed. True as soon as the condition holds; false when it still
// does not once the time is up.
template <typename Condition, typename BetweenChecks>
bool WaitFor(Condition&& condition, DWORD milliseconds, BetweenChecks&& betweenChecks)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount() - start >= milliseconds)
            return false;
        betweenChecks();
    }
}

// Waits for the condition, sleeping between the checks.
template <typename Condition>
bool WaitFor(Condition&& condition, DWORD milliseconds)
{
    return WaitFor(condition, milliseconds, [] { Sleep(10); });
}

// Handles the messages that wait for this thread, after waiting at most `milliseconds` for one
// to come.
inline void PumpMessagesWithin(DWORD milliseconds)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Waits for the condition, handling this thread's messages between the checks.
template <typename Condition>
bool WaitPumpingFor(Condition&& condition, DWORD milliseconds)
{
    return WaitFor(condition, milliseconds, [] { PumpMessagesWithin(10); });
}

// Handles this thread's messages for `milliseconds`.
inline void PumpFor(DWORD milliseconds)
{
    WaitPumpingFor([] { return false; }, milliseconds);
}

} // namespace suite::test
