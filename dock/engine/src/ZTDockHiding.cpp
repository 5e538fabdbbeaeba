// The dock model's automatic hiding: the screen-edge hotspot, the slide the pointer asks for,
// and the end of the magnification when the pointer leaves.
#include "engine/DockHidingRules.h"
#include "engine/DockHotspot.h"
#include "engine/ZTDock.h"
#include "foundation/ZTDockOptions.h"

namespace tolvane {

bool ZTDock::InHotspot(POINT p)
{
    HotspotGeometry geometry;
    geometry.position = position;
    GetScreenRect(&geometry.screen);
    GetDockRect(&geometry.dock);
    geometry.growthRoom = HalfGrowthRoom();
    geometry.startInset = startInset;
    geometry.endInset = endInset;
    geometry.span = rowEnd - rowStart;
    geometry.fullMargin = options->hotspotFullMargin;
    geometry.useMarginHotspot = options->useMarginHotspot;
    return PointInHotspot(geometry, p);
}

void ZTDock::UpdateEdgeState(POINT p)
{
    EdgeSituation situation;
    situation.automaticHide = options->automaticHide;
    situation.pointerOutside = IsOutside(p);
    situation.hidden = hidden != 0;
    situation.inHotspot = InHotspot(p);
    situation.state = state;
    if (const DWORD bit = EdgeRequest(situation))
        RequestState(bit);
}

void ZTDock::StopMagnify()
{
    if (!options->magnification) {
        SetHoverState(0);
        return;
    }
    if (state & StateMagnifyOut)
        return;
    SetHoverState(8);
    state = (state & ~StateMagnifyIn) | StateMagnifyOut;
}

}  // namespace tolvane
