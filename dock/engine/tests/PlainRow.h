// A row of plain item rectangles with settable magnification values, for the tests of the
// magnification without a dock model.
#pragma once

#include <vector>

#include "engine/MagnifiedRow.h"

namespace tolvane::test {

class PlainRow : public MagnifiedRow {
public:
    // count items of size x size placed from left 0 (with gap between them), top = size.
    void Fill(int count, int size, int gap)
    {
        items.assign(static_cast<size_t>(count), ItemRect{});
        visible.assign(static_cast<size_t>(count), true);
        itemDistance = gap;
        for (int i = 0; i < count; ++i)
            items[static_cast<size_t>(i)].SetRect(i * (size + gap), size, size, size, true);
    }
    void ResetCurrent()
    {
        for (auto& item : items)
            item.current = item.target;
    }

    int ItemCount() const override { return static_cast<int>(items.size()); }
    ItemRect* RowItem(int index) const override
    {
        return const_cast<ItemRect*>(&items[static_cast<size_t>(index)]);
    }
    bool IsRowItemVisible(int index) const override { return visible[static_cast<size_t>(index)]; }
    int SmallSize() const override { return smallSize; }
    int MagnifySize() const override { return magnifySize; }
    bool MagnificationOn() const override { return magnification; }
    int ItemsMagnify() const override { return itemsMagnify; }
    int ItemDistance() const override { return itemDistance; }
    bool IsHovered() const override { return hovered; }
    int ZoomSize() const override { return zoomSize; }
    int HalfGrowthRoom() const override { return halfGrowthRoom; }

    std::vector<ItemRect> items;
    std::vector<bool> visible;
    int smallSize = 32;
    int magnifySize = 64;
    bool magnification = true;
    int itemsMagnify = 7;
    int itemDistance = 0;
    bool hovered = true;
    int zoomSize = 64;
    int halfGrowthRoom = 0;
};

} // namespace tolvane::test
