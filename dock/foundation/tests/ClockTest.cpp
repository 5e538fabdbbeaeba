// Period clock through an injected clock source (both branches) and once on the real clock.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ZTClock.h"

namespace {

// Checks the period clock against scripted readings, so that the expected ticks are exact, and
// once against the real clock. Each table case gives a fake source two readings, one for Start and
// one for Stop, and the source records the timer-period calls, which are compared after the clock
// is destroyed.
class FakeClockSource : public ZTClockSource {
public:
    bool QueryFrequency(std::uint64_t& value) override
    {
        value = frequency;
        return frequency != 0;
    }
    std::uint64_t QueryCounter() override { return Next(); }
    DWORD TimeGetTime() override { return static_cast<DWORD>(Next()); }
    void BeginPeriod(UINT ms) override { periodCalls.push_back(+static_cast<int>(ms)); }
    void EndPeriod(UINT ms) override { periodCalls.push_back(-static_cast<int>(ms)); }

    // Both kinds of reading come from the same list. at() throws when the clock reads more often
    // than the case provides, so an extra reading fails the test.
    std::uint64_t Next() { return readings.at(readIndex++); }

    std::uint64_t frequency = 0;  // 0: no performance counter
    std::vector<std::uint64_t> readings;
    size_t readIndex = 0;
    std::vector<int> periodCalls;  // +n BeginPeriod(n), -n EndPeriod(n)
};

} // namespace

TEST(ClockTest, PeriodAndElapsedInClockUnits)
{
    struct Case {
        const char* name;
        std::uint64_t frequency;
        double periodMs;
        std::uint64_t startReading, stopReading;
        std::int64_t period;
        std::uint64_t elapsed;
        std::vector<int> periodCalls;
    };
    // Periods are cut, not rounded: 3579545 * 11.6 / 1000 = 41522.7 gives 41522, and 11.6 ms
    // without a counter gives 11. Elapsed time is the larger reading minus the smaller: 900 to 400
    // gives 500, and 0xFFFFFFF0 to 0x10 gives 0xFFFFFFE0, not the wrapped 0x20.
    const Case cases[] = {
        {"counter, 1000 ms", 3579545, 1000.0, 100, 350, 3579545, 250, {}},
        {"counter, truncated", 3579545, 11.6, 0, 0, 41522, 0, {}},
        {"no counter, 11.6 ms", 0, 11.6, 5, 16, 11, 11, {1, -1}},
        {"stop before start", 3579545, 1000.0, 900, 400, 3579545, 500, {}},
        {"timer reading is unsigned 32-bit", 0, 10.0, 0xFFFFFFF0u, 0x10, 10, 0xFFFFFFE0u, {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClockSource source;
        source.frequency = c.frequency;
        source.readings = {c.startReading, c.stopReading};
        {
            // The clock lives in an inner scope so that its destructor has run before the period
            // calls are compared.
            ZTClock clock(c.periodMs, source);
            EXPECT_EQ(c.frequency != 0, clock.HasCounter());
            EXPECT_EQ(c.period, clock.GetPeriod());
            clock.Start();
            clock.Stop();
            EXPECT_EQ(c.elapsed, clock.GetElapsed());
        }
        EXPECT_EQ(c.periodCalls, source.periodCalls);
    }
}

TEST(ClockTest, RealClockMeasuresForward)
{
    ZTClock clock(1000.0);
    EXPECT_GT(clock.GetPeriod(), 0);
    EXPECT_EQ(0u, clock.GetElapsed());
    clock.Start();
    Sleep(1);
    clock.Stop();
    EXPECT_GT(clock.GetElapsed(), 0u);
}
