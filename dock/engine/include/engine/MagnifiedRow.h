// What the magnification reads of the row it lays out: the items' rectangles and the few
// settings and dock states the curve depends on. The dock model answers it for its own row;
// tests and benchmarks answer it with plain values.
#pragma once

#include "engine/ItemRect.h"

namespace tolvane {

class MagnifiedRow {
public:
    virtual ~MagnifiedRow() = default;

    virtual int ItemCount() const = 0;
    virtual ItemRect* RowItem(int index) const = 0;
    // Off for the gap a dragged item leaves behind.
    virtual bool IsRowItemVisible(int index) const = 0;

    virtual int SmallSize() const = 0;
    virtual int MagnifySize() const = 0;
    virtual bool MagnificationOn() const = 0;
    virtual int ItemsMagnify() const = 0;
    virtual int ItemDistance() const = 0;

    virtual bool IsHovered() const = 0;
    virtual int ZoomSize() const = 0;
    // Half of what the dock window is longer than the unzoomed row.
    virtual int HalfGrowthRoom() const = 0;
};

} // namespace tolvane
