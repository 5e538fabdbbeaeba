// Where ZTClock reads time: the performance counter and the multimedia timer. Production code
// uses the system source; tests pass their own to reach both branches of the clock.
#pragma once

#include <windows.h>

#include <cstdint>

class ZTClockSource {
public:
    virtual ~ZTClockSource() = default;

    // False when the machine has no performance counter.
    virtual bool QueryFrequency(std::uint64_t& frequency) = 0;
    virtual std::uint64_t QueryCounter() = 0;
    virtual DWORD TimeGetTime() = 0;
    virtual void BeginPeriod(UINT milliseconds) = 0;
    virtual void EndPeriod(UINT milliseconds) = 0;

    // The real counter and timer calls.
    static ZTClockSource& System();
};
