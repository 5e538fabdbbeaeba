// The miniature view's millisecond clock (GetTickCount), replaceable by tests.
#pragma once

#include <windows.h>

#include <functional>

DWORD ViewTickCount();

// An empty function restores GetTickCount.
void SetViewClockForTesting(std::function<DWORD()> clock);
