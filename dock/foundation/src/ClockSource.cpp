// The system clock source: performance counter and multimedia timer.
#include "foundation/ClockSource.h"

#include <mmsystem.h>

namespace {

class SystemClockSource : public ZTClockSource {
public:
    bool QueryFrequency(std::uint64_t& frequency) override
    {
        LARGE_INTEGER value{};
        BOOL ok = QueryPerformanceFrequency(&value);
        // Written on failure too, so callers must check the result before dividing by the
        // frequency.
        frequency = static_cast<std::uint64_t>(value.QuadPart);
        return ok != FALSE;
    }

    std::uint64_t QueryCounter() override
    {
        LARGE_INTEGER value{};
        QueryPerformanceCounter(&value);
        return static_cast<std::uint64_t>(value.QuadPart);
    }

    // The millisecond value wraps after about 49.7 days; elapsed times need unsigned subtraction.
    DWORD TimeGetTime() override { return timeGetTime(); }
    // Each call needs a matching EndPeriod with the same value.
    void BeginPeriod(UINT milliseconds) override { timeBeginPeriod(milliseconds); }
    void EndPeriod(UINT milliseconds) override { timeEndPeriod(milliseconds); }
};

} // namespace

ZTClockSource& ZTClockSource::System()
{
    // Created on the first call and shared by all callers.
    static SystemClockSource source;
    return source;
}
