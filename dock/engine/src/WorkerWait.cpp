// Waiting for worker threads while dispatching messages.
#include "engine/WorkerWait.h"

namespace tolvane {

// Returns true once the count is 0, false at the deadline. Each wait is capped at 10 ms because
// the counter's change does not itself wake it.
bool WaitForWorkersPumping(const std::atomic<int>& running, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (running.load() > 0) {
        if (GetTickCount64() >= deadline)
            return false;
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT) == WAIT_OBJECT_0) {
            MSG message;
            // Empties the queue, since a later wait reports new input only.
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
    return true;
}

} // namespace tolvane
