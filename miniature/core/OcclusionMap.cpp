// Span insertion with owner raising and merging of equal neighbours.
#include "OcclusionMap.h"

// Each row begins as one background span over [0, width). InsertRect and InsertSpan only split and
// recolour what is there, so this full cover has to exist from the start. A negative row count
// gives no rows.
OcclusionMap::OcclusionMap(int width, int rows)
    : width(width), rows(rows),
      spans(rows > 0 ? rows : 0, std::vector<OwnerSpan>{OwnerSpan{0, width, kBackgroundOwner}})
{
}

void OcclusionMap::InsertRect(int x0, int y0, int x1, int y1, int owner)
{
    if (y0 < 0)
        y0 = 0;
    if (x0 < 0)
        x0 = 0;
    if (x1 > width)
        x1 = width;
    if (y1 > rows)
        y1 = rows;
    // An x0 beyond the right edge ends here too, because x1 has been cut to width.
    if (x1 < 0 || y1 < 0 || x0 > width || y0 > rows || x0 >= x1)
        return;
    for (int y = y0; y < y1; ++y)
        InsertSpan(spans[y], x0, x1, owner);
}

void OcclusionMap::InsertSpan(std::vector<OwnerSpan>& row, int x0, int x1, int owner)
{
    std::vector<OwnerSpan> result;
    result.reserve(row.size() + 2);
    auto append = [&result](int start, int end, int spanOwner) {
        if (start >= end)
            return;
        if (!result.empty() && result.back().owner == spanOwner && result.back().end == start)
            result.back().end = end; // merge equal neighbours
        else
            result.push_back(OwnerSpan{start, end, spanOwner});
    };
    for (const OwnerSpan& span : row)
    {
        // An equal owner keeps its pixels, so the first of two equals wins.
        if (span.start >= x1 || span.end <= x0 || span.owner >= owner)
        {
            append(span.start, span.end, span.owner);
            continue;
        }
        // Inserting [30, 50) into [0, 100) gives [0, 30), [30, 50), [100 - 50 wide] [50, 100);
        // append drops empty pieces.
        append(span.start, x0 > span.start ? x0 : span.start, span.owner);
        append(x0 > span.start ? x0 : span.start, x1 < span.end ? x1 : span.end, owner);
        append(x1 < span.end ? x1 : span.end, span.end, span.owner);
    }
    row.swap(result);
}
