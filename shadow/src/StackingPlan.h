// Which windows a restacking pass raises on a screen that shows every window it has just
// shown or raised in front of all others (Wine on X): given the wanted order, top first,
// and the windows that stand out of place in front, the fewest windows to raise, bottom
// first, so that the screen shows the wanted order wherever windows overlap. A window
// joins when it is out of place, or when it lies above a joined window in the wanted
// order and overlaps it (it must stay in front of it). Windows that overlap none of them
// keep their place.
#pragma once
#include <windows.h>

#include <cstddef>
#include <vector>

struct StackedWindow {
    RECT rect;
    bool outOfPlace;
};

// Indices into the wanted order, bottom first.
std::vector<size_t> PlanScreenRaises(const std::vector<StackedWindow>& wantedTopFirst);
