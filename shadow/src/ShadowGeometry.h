// Where the four edge windows of a shadow lie around their target, and which of them
// exist: pure arithmetic over the target rectangle and the offsets of a look.
#pragma once
#include <windows.h>

#include "State.h"

struct EdgeRect {
    int x, y, width, height;
};

struct EdgeOffsets {
    int left, right, bottom, top, inner;
};

// The edges LEFT, RIGHT, BOTTOM and TOP of a target at (x, y) of size w x h.
void ComputeEdgeRects(int x, int y, int w, int h, const EdgeOffsets& offsets, EdgeRect out[4]);
// LEFT, RIGHT and BOTTOM exist when their offset plus the inner offset is at least 1;
// TOP always exists.
bool EdgeExists(int edge, const EdgeOffsets& offsets);
// An edge of less than one pixel in either direction is never shown or painted.
inline bool EdgeHasArea(const EdgeRect& rect) { return rect.width >= 1 && rect.height >= 1; }
// The offsets that a record holds.
EdgeOffsets RecordOffsets(const ShadowRecord& record);

// The edge rectangles of a record for a target at `position` of `size`.
EdgeRect GetLeftEdgeRect(int index, POINT position, SIZE size);
EdgeRect GetRightEdgeRect(int index, POINT position, SIZE size);
EdgeRect GetBottomEdgeRect(int index, POINT position, SIZE size);
EdgeRect GetTopEdgeRect(int index, POINT position, SIZE size);
