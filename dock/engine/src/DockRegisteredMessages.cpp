// Registration of the dock's window messages.
#include "engine/DockRegisteredMessages.h"

#include "hook-library/ZTHookApi.h"

namespace tolvane {

const DockRegisteredMessageIds& RegisteredMessages()
{
    // Registered once, on the first call. The system gives the same number to the same string
    // throughout the session, so a sender in another process only has to use the same name.
    static const DockRegisteredMessageIds ids = [] {
        DockRegisteredMessageIds registered;
        registered.hookQuery = RegisterWindowMessageW(ztlib::hook::kQueryMessageName);
        registered.hookMinimize = RegisterWindowMessageW(ztlib::hook::kMinimizeMessageName);
        registered.hookReserved = RegisterWindowMessageW(ztlib::hook::kReservedMessageName);
        registered.longPress = RegisterWindowMessageW(ztlib::hook::kLongPressMessageName);
        registered.shellHook = RegisterWindowMessageW(L"SHELLHOOK");
        // Explorer broadcasts this message to top-level windows when it creates its taskbar.
        registered.taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
        return registered;
    }();
    return ids;
}

}  // namespace tolvane
