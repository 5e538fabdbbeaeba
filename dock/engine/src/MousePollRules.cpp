// The pointer poll's period (see MousePollRules.h).
#include "engine/MousePollRules.h"

namespace tolvane {

namespace {

// The pointer's distance from the screen edge the dock lies along.
int DistanceFromDockEdge(const MousePollSituation& s)
{
    if (s.position >= 0 && s.position <= 2)
        return s.pointer.y - s.screen.top;
    if (s.position >= 6 && s.position <= 8)
        return s.pointer.x - s.screen.left;
    if (s.position >= 9 && s.position <= 11)
        return s.screen.right - 1 - s.pointer.x;
    return s.screen.bottom - 1 - s.pointer.y;
}

} // namespace

UINT MousePollPeriod(const MousePollSituation& s)
{
    if (s.busy || s.automaticHide)
        return kMousePollMs;
    RECT around = s.dock;
    InflateRect(&around, kNearDockPixels, kNearDockPixels);
    if (PtInRect(&around, s.pointer) || DistanceFromDockEdge(s) <= kNearDockPixels)
        return kMousePollMs;
    return kRestingMousePollMs;
}

}  // namespace tolvane
