// Command routing by id.
#include "engine/DockCommandRules.h"

#include "dock-resources/ResourceIds.h"

namespace tolvane {

int PositionForCommand(UINT id)
{
    // Commands run bottom, left, right, top; positions run top, bottom, left, right.
    static constexpr int kPositions[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2};
    if (id < ID_POSITION_BOTTOM_LEFT || id > ID_POSITION_TOP_RIGHT)
        return -1;
    return kPositions[id - ID_POSITION_BOTTOM_LEFT];
}

CommandRoute RouteCommand(UINT id)
{
    if (PositionForCommand(id) >= 0)
        return CommandRoute::Position;
    if (id >= 1 && id <= 0x7FFF)
        return CommandRoute::ShellMenu;
    return CommandRoute::Table;
}

}  // namespace tolvane
