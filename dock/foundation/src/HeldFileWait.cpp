// The bounded wait for held configuration files.
#include "foundation/HeldFileWait.h"

#include <algorithm>

HeldFileWait::HeldFileWait(DWORD budgetMilliseconds, DWORD stepMilliseconds)
    : budget(budgetMilliseconds), step(std::max<DWORD>(stepMilliseconds, 1))
{
}

bool HeldFileWait::operator()()
{
    const DWORD now = GetTickCount();
    if (!running) {
        running = true;
        started = now;
    }
    const DWORD spent = now - started; // unsigned: right across the counter's wrap
    if (spent >= budget)
        return false;
    Sleep(std::min(step, budget - spent));
    return true;
}
