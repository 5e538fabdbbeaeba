// The dock window's steps of the shut-down sequence (DockShutdownSteps): the window, the
// application (hooks, tick thread), the dialogs and the docklet bridge it reaches.
#pragma once

#include <windows.h>

#include "engine/DockShutdown.h"

class ZTDockWnd;

class ZTDockWndShutdown : public tolvane::DockShutdownSteps {
public:
    explicit ZTDockWndShutdown(ZTDockWnd& dock) : dock(dock) {}

    bool IsShuttingDown() override;
    void SetShuttingDown() override;
    void RemoveHooks() override;
    void KillRepeatingTimers() override;
    void StopTickThread() override;
    void RevokeDragDrop() override;
    void ForgetWindowToActivate() override;
    void ShowHiddenTaskbar() override;
    void DisableDockletBridge() override;
    void HideDialogs() override;
    void HideDock() override;
    void SaveOnExit() override;
    void WaitForItemWorkers() override;
    void UnloadItems() override;
    void PostQuit() override;

    // How long the items' workers (minimize effect, poof) may still run.
    static constexpr DWORD kWorkerWaitMs = 5000;

private:
    ZTDockWnd& dock;
};
