/*
 * Install records the result for each hook, and Remove, given that record, takes out only those
 * that succeeded, in reverse order. Suspending and resuming minimize reports addresses the CBT
 * hook alone and leaves the record unchanged.
 */
#include "engine/HookLibraryCalls.h"

#include "hook-library/ZTHookApi.h"

namespace tolvane::hooks {

InstallResults Install(HWND dockWindow)
{
    InstallResults results;
    results.mouse = ZTSetHookMouse(dockWindow);
    results.cbt = ZTSetHookCBT(dockWindow);
    results.keyboard = ZTSetHookKeyboard(dockWindow);
    return results;
}

void Remove(HWND dockWindow, const InstallResults& installed)
{
    if (installed.keyboard)
        ZTRemoveHookKeyboard(dockWindow);
    if (installed.cbt)
        ZTRemoveHookCBT(dockWindow);
    if (installed.mouse)
        ZTRemoveHookMouse(dockWindow);
}

void SuspendMinimizeReports() { ZTHookDisable(WH_CBT); }
void ResumeMinimizeReports() { ZTHookEnable(WH_CBT); }
void SetMinimizeToDock(bool on) { ZTSetMinimize(on ? TRUE : FALSE); }

}  // namespace tolvane::hooks
