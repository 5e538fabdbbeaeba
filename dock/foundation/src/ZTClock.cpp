// Period clock on the performance counter with a millisecond-timer fallback.
#include "foundation/ZTClock.h"

// Measures the time between Start and Stop, in counter ticks when the source reports a frequency
// and in milliseconds otherwise. The choice is made once, so period and stamps share a unit.
ZTClock::ZTClock(double periodMs, ZTClockSource& source) : source(source)
{
    hasCounter = source.QueryFrequency(frequency);
    if (hasCounter) {
        period = static_cast<std::int64_t>(periodMs / 1000.0 * static_cast<double>(frequency));
    } else {
        source.BeginPeriod(1);
        period = static_cast<std::int64_t>(periodMs);
    }
}

ZTClock::~ZTClock()
{
    if (!hasCounter)
        source.EndPeriod(1);
}

std::uint64_t ZTClock::Now()
{
    if (hasCounter)
        return source.QueryCounter();
    return static_cast<std::uint64_t>(source.TimeGetTime());
}

void ZTClock::Start()
{
    startStamp = Now();
}

void ZTClock::Stop()
{
    stopStamp = Now();
}

std::uint64_t ZTClock::GetElapsed() const
{
    // Subtracting the smaller stamp keeps the unsigned result from wrapping when Stop has not
    // followed Start.
    return stopStamp >= startStamp ? stopStamp - startStamp : startStamp - stopStamp;
}
