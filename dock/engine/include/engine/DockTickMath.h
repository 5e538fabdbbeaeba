// The arithmetic of each animation of the tick: zoom in and out, the slot sliding out or
// growing in, and the dock sliding over the screen edge. Each answers the next value; the
// step is over when the value reaches its limit.
#pragma once

namespace tolvane::tick {

// Pixels a slot shrinks or grows per tick when no minimize effect sets the pace.
inline constexpr int kSlotStep = 6;

inline int ZoomIn(int zoom, int step, int magnified) { return zoom + step < magnified ? zoom + step : magnified; }
inline int ZoomOut(int zoom, int step, int small) { return zoom - step > small ? zoom - step : small; }
inline int SlideOut(int slide) { return slide - kSlotStep > 0 ? slide - kSlotStep : 0; }

// While the minimize effect runs, the slot grows by a tenth of small only as long as it stays
// behind the effect's progress (percent), so the gap opens in step with the picture.
int GrowIn(int grow, int small, bool effectBusy, float progressPercent);

// The first reveal step from the fully hidden position drops by farInset + 1 at once.
inline int RevealStart(int edgeOffset, int normalThickness, int farInset)
{
    return edgeOffset == normalThickness ? edgeOffset - (farInset + 1) : edgeOffset;
}
inline int Reveal(int edgeOffset, int target, int magnifyInStep)
{
    return edgeOffset - 2 * magnifyInStep > target ? edgeOffset - 2 * magnifyInStep : target;
}
inline int Hide(int edgeOffset, int target, int magnifyOutStep)
{
    return edgeOffset + magnifyOutStep < target ? edgeOffset + magnifyOutStep : target;
}

}  // namespace tolvane::tick
