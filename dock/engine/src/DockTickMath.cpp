// The paced growth of a slot beside the minimize effect.
#include "engine/DockTickMath.h"

namespace tolvane::tick {

int GrowIn(int grow, int small, bool effectBusy, float progressPercent)
{
    int next = grow;
    if (effectBusy) {
        const int candidate = small / 10 + grow;
        const int limit = static_cast<int>(progressPercent * static_cast<float>(small)) / 100;
        if (candidate < limit)
            next = candidate;
    } else {
        next = grow + kSlotStep;
    }
    return next < small ? next : small;
}

}  // namespace tolvane::tick
