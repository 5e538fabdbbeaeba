// The order of the dock's shut-down.
#include "engine/DockShutdown.h"

namespace tolvane {

bool RunDockShutdown(DockShutdownSteps& steps)
{
    // The flag is set before the first step, so a repeated call, even one made from inside a step,
    // returns false and runs nothing twice.
    if (steps.IsShuttingDown())
        return false;
    steps.SetShuttingDown();
    steps.RemoveHooks();
    steps.KillRepeatingTimers();
    steps.StopTickThread();
    steps.RevokeDragDrop();
    steps.ForgetWindowToActivate();
    steps.ShowHiddenTaskbar();
    steps.DisableDockletBridge();
    steps.HideDialogs();
    steps.HideDock();
    steps.SaveOnExit();
    steps.WaitForItemWorkers();
    steps.UnloadItems();
    steps.PostQuit();
    return true;
}

}  // namespace tolvane
