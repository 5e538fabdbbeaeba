// The registered window messages the dock window answers: the hook library's three, the
// dock's own long press, and the shell's two. Registered once, on first use.
#pragma once

#include <windows.h>

namespace tolvane {

struct DockRegisteredMessageIds {
    UINT hookQuery = 0;
    UINT hookMinimize = 0;
    UINT hookReserved = 0;
    UINT longPress = 0;
    UINT shellHook = 0;
    UINT taskbarCreated = 0;
};

const DockRegisteredMessageIds& RegisteredMessages();

}  // namespace tolvane
