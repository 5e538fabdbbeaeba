// Period clock for animations. It counts in clock units: performance-counter ticks when the
// machine has a counter, otherwise milliseconds of the multimedia timer (raised to 1 ms
// resolution for the clock's life). The period is converted to the same unit.
#pragma once

#include <cstdint>

#include "foundation/ClockSource.h"

class ZTClock {
public:
    explicit ZTClock(double periodMs, ZTClockSource& source = ZTClockSource::System());
    virtual ~ZTClock();

    ZTClock(const ZTClock&) = delete;
    ZTClock& operator=(const ZTClock&) = delete;

    void Start();
    void Stop();
    // The absolute difference of the stop and start stamps, in clock units.
    std::uint64_t GetElapsed() const;
    std::int64_t GetPeriod() const { return period; }
    bool HasCounter() const { return hasCounter; }

private:
    std::uint64_t Now();

    ZTClockSource& source;
    bool hasCounter = false;
    std::uint64_t frequency = 0;
    std::int64_t period = 0;
    std::uint64_t startStamp = 0;
    std::uint64_t stopStamp = 0;
};
