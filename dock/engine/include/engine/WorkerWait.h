// Waiting for a window's worker threads on the UI thread: the workers may be blocked in a
// message sent to this thread, so the wait keeps dispatching.
#pragma once

#include <windows.h>

#include <atomic>

namespace tolvane {

// True when the count reached 0 before the time limit.
bool WaitForWorkersPumping(const std::atomic<int>& running, DWORD timeoutMs);

} // namespace tolvane
