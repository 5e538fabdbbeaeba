// ViewClock: GetTickCount unless a test put its own clock in.
#include "ViewClock.h"

namespace
{
std::function<DWORD()>& TestClock()
{
    static std::function<DWORD()> clock;
    return clock;
}
} // namespace

DWORD ViewTickCount()
{
    const auto& clock = TestClock();
    return clock ? clock() : GetTickCount();
}

void SetViewClockForTesting(std::function<DWORD()> clock)
{
    TestClock() = std::move(clock);
}
