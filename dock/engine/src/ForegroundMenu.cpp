/*
 * Brings the owner to the foreground before tracking and posts WM_NULL afterwards, so that
 * clicking elsewhere closes the menu.
 */
#include "engine/ForegroundMenu.h"

namespace tolvane {

BOOL TrackForegroundMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    if (owner && GetForegroundWindow() != owner)
        SetForegroundWindow(owner);
    const BOOL answer = TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
    if (owner)
        PostMessageW(owner, WM_NULL, 0, 0);
    return answer;
}

} // namespace tolvane
