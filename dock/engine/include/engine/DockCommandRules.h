// How the dock window routes a WM_COMMAND id once the item under the menu has declined it:
// the twelve position commands, the shell context-menu range and the dock's own table.
#pragma once

#include <windows.h>

namespace tolvane {

enum class CommandRoute {
    Position,   // one of the twelve position commands
    ShellMenu,  // ids 1 to 0x7FFF belong to the shell context menu being shown
    Table,      // the dock's own commands (or the default procedure)
};

CommandRoute RouteCommand(UINT id);

// The dock position (0 to 11) a position command selects, or -1 for any other id.
int PositionForCommand(UINT id);

}  // namespace tolvane
