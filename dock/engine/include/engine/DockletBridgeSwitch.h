// The one call the dock makes into the docklet bridge library: switching it off at shut-down.
// The program binds the library's export here at start; without it (tests) nothing is called.
#pragma once

namespace tolvane {

using DockletBridgeDisabler = void(__cdecl*)();

void SetDockletBridgeDisabler(DockletBridgeDisabler disabler);
// From now on second-kind docklets can no longer reach the dock.
void DisableDockletBridge();

}  // namespace tolvane
