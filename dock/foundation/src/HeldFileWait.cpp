// The bounded wait for held configuration files.
#include "foundation/HeldFileWait.h"

#include <algorithm>

bool HeldFileWait::operator()()
{
    const DWORD now = GetTickCount();
    if (!running) {
        running = true;
        started = now;
    }
    const DWORD spent = now - started; // unsigned: right across the counter's wrap
    if (spent >= kBudgetMilliseconds)
        return false;
    Sleep(std::min(kStepMilliseconds, kBudgetMilliseconds - spent));
    return true;
}
