// The bound switch of the docklet bridge.
#include "engine/DockletBridgeSwitch.h"

#include <atomic>

namespace tolvane {

namespace {
std::atomic<DockletBridgeDisabler> boundDisabler{nullptr};
}

void SetDockletBridgeDisabler(DockletBridgeDisabler disabler) { boundDisabler = disabler; }

void DisableDockletBridge()
{
    if (DockletBridgeDisabler disabler = boundDisabler.load())
        disabler();
}

}  // namespace tolvane
