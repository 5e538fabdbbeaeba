// A clock source whose counter runs at 1000 units a second and moves only when a test says so.
#pragma once

#include "foundation/ClockSource.h"

namespace tolvane::test {

class FakeClockSource : public ZTClockSource {
public:
    bool QueryFrequency(std::uint64_t& frequency) override
    {
        frequency = 1000;
        return true;
    }
    std::uint64_t QueryCounter() override { return now; }
    DWORD TimeGetTime() override { return static_cast<DWORD>(now); }
    void BeginPeriod(UINT) override {}
    void EndPeriod(UINT) override {}

    void Advance(std::uint64_t milliseconds) { now += milliseconds; }

    std::uint64_t now = 1000000;
};

} // namespace tolvane::test
