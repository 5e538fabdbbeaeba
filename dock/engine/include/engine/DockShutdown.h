// The dock's shut-down sequence, used for the exit command and for the session's end query.
// The window supplies the steps; the sequence fixes their order and runs only once, even when
// a message pumped while the tick thread is joined asks to exit again.
#pragma once

namespace tolvane {

class DockShutdownSteps {
public:
    virtual ~DockShutdownSteps() = default;
    // The model's shutting-down state: set first, so that later automatic saves write nothing.
    virtual bool IsShuttingDown() = 0;
    virtual void SetShuttingDown() = 0;

    virtual void RemoveHooks() = 0;
    virtual void KillRepeatingTimers() = 0;
    // Stops the tick thread and joins it while dispatching messages.
    virtual void StopTickThread() = 0;
    virtual void RevokeDragDrop() = 0;
    virtual void ForgetWindowToActivate() = 0;
    virtual void ShowHiddenTaskbar() = 0;
    virtual void DisableDockletBridge() = 0;
    virtual void HideDialogs() = 0;
    // Hides the label and the dock and clears the model's active flag, so that windows still
    // minimized into the dock are restored when their items unload.
    virtual void HideDock() = 0;
    virtual void SaveOnExit() = 0;
    // Waits, dispatching messages for a bounded time, while a minimize effect or a poof still
    // uses items.
    virtual void WaitForItemWorkers() = 0;
    virtual void UnloadItems() = 0;
    virtual void PostQuit() = 0;
};

// Runs the sequence; answers false, doing nothing, when a shut-down already began.
bool RunDockShutdown(DockShutdownSteps& steps);

}  // namespace tolvane
