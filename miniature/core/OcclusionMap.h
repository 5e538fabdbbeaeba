// Which miniature is in front at every pixel of the frame being painted: each row is a
// list of spans with an owner (higher is further in front). Frames, shading and the
// background are then drawn only where nothing in front covers them.
#pragma once

#include <cstdint>
#include <vector>

struct OwnerSpan
{
    int start;
    int end; // exclusive
    int owner;
};

class OcclusionMap
{
public:
    // Lower than every owner the view uses.
    static constexpr int kBackgroundOwner = static_cast<int32_t>(0x80000002u);

    int width;
    int rows;
    std::vector<std::vector<OwnerSpan>> spans; // per row: ascending, covering [0, width)

    OcclusionMap(int width, int rows);
    virtual ~OcclusionMap() = default;

    // Marks [x0, x1) × [y0, y1) as owned by `owner` wherever the current owner is lower.
    void InsertRect(int x0, int y0, int x1, int y1, int owner);

    // Calls visit(from, to) for every span of the row with an owner lower than `owner` that
    // overlaps [a, b), clipped to [a, b), in order.
    template <class Visit>
    void ForEachVisible(int row, int owner, int a, int b, Visit&& visit) const
    {
        if (row < 0 || row >= static_cast<int>(spans.size()))
            return;
        for (const OwnerSpan& span : spans[row])
        {
            if (span.start >= b)
                break;
            if (span.owner < owner && a < span.end)
                visit(span.start > a ? span.start : a, span.end < b ? span.end : b);
        }
    }

private:
    void InsertSpan(std::vector<OwnerSpan>& row, int x0, int x1, int owner);
};
