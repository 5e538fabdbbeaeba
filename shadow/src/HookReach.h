// Which processes Sorvel's hook library reaches. The system loads a hook library only
// into processes of its own bitness: a 32-bit Sorvel on 64-bit Windows learns nothing of
// what happens to the windows of 64-bit programs, and a 64-bit Sorvel nothing of 32-bit
// ones. A shadow that never hears of its window's moves stays behind on the screen, so
// such windows get none.
#pragma once
#include <windows.h>

enum ProcessBitness { BITNESS_UNKNOWN = 0, BITNESS_32 = 32, BITNESS_64 = 64 };

// The hook of a process of the first bitness reaches one of the second: the same
// bitness, known on both sides.
bool HookReachesProcess(ProcessBitness own, ProcessBitness target);
// The bitness of a process from what the system tells of it: whether it runs under the
// 32-bit layer of 64-bit Windows, and whether the system is 64-bit.
ProcessBitness BitnessOf(bool underWow64, bool system64);
// This process's bitness and that of the process of a window (unknown when the process
// cannot be asked).
ProcessBitness OwnBitness();
ProcessBitness WindowProcessBitness(HWND window);
// The rule applied to a window, with the window's bitness from the seam in Seams.h.
bool HookReachesWindow(HWND window);
