// Every call of the dock into its hook library "Tolvane.dll" goes through these functions,
// so the program imports all nine exports in one place and tests can see the order.
#pragma once

#include <windows.h>

namespace tolvane::hooks {

// The installer results, kept so that shut-down removes only what did install.
struct InstallResults {
    int mouse = 0;
    int cbt = 0;
    int keyboard = 0;
    bool AllInstalled() const { return mouse != 0 && cbt != 0 && keyboard != 0; }
};

// Installs mouse, CBT and keyboard hooks, in that order; all three are called before any
// result is looked at.
InstallResults Install(HWND dockWindow);
// Removes keyboard, CBT and mouse hooks, each only when its installer answered non-zero.
void Remove(HWND dockWindow, const InstallResults& installed);
// Around an item's context menu: the hook library leaves the menu's window alone.
void SuspendMinimizeReports();
void ResumeMinimizeReports();
// Whether minimizing windows is reported to the dock.
void SetMinimizeToDock(bool on);

}  // namespace tolvane::hooks
