// The screen-edge hotspot test.
#include "engine/DockHotspot.h"

namespace tolvane {

bool PointInHotspot(const HotspotGeometry& g, POINT p)
{
    // The point comes relative to the dock's top left corner and is turned into screen
    // coordinates.
    const POINT s{p.x + g.dock.left, p.y + g.dock.top};
    bool touching = false;
    int spanStart = 0;
    int along = 0;
    if (g.position >= 3 && g.position <= 5) {
        // The last pixel row counts: with a screen bottom of 1080, y must be 1079 or more.
        touching = s.y >= g.screen.bottom - 1;
        spanStart = g.dock.left + g.growthRoom + g.startInset;
        along = s.x;
    } else if (g.position >= 0 && g.position <= 2) {
        touching = s.y <= 1;
        spanStart = g.dock.left + g.growthRoom + g.endInset;
        along = s.x;
    } else if (g.position >= 9 && g.position <= 11) {
        touching = s.x >= g.screen.right - 1;
        spanStart = g.dock.top + g.growthRoom + g.startInset;
        along = s.y;
    } else if (g.position >= 6 && g.position <= 8) {
        touching = s.x <= 1;
        spanStart = g.dock.top + g.growthRoom + g.endInset;
        along = s.y;
    } else {
        return false;
    }
    if (!touching)
        return false;
    // Here the whole edge counts, wherever along it the pointer is.
    if (g.fullMargin && g.useMarginHotspot)
        return true;
    // Both ends are exclusive: a start of 100 and a span of 50 take 101 to 149.
    return spanStart < along && along < spanStart + g.span;
}

}  // namespace tolvane
