// Edge geometry of a shadow record.
#include "ShadowGeometry.h"

// Each band starts outside the target by its own offset and reaches inner pixels under it. LEFT
// and RIGHT end at y + h - I, where BOTTOM begins, but share their upper corners with TOP. TOP
// starts T above the target and is I + B thick: with y = 100, T = 2, B = 8, I = 0 it covers 98 to
// 106.
void ComputeEdgeRects(int x, int y, int w, int h, const EdgeOffsets& o, EdgeRect out[4]) {
    const int L = o.left, R = o.right, B = o.bottom, T = o.top, I = o.inner;
    out[EDGE_LEFT] = {x - L, y - T, I + L, h - I + T};
    out[EDGE_RIGHT] = {x + w - I, y - T, R + I, h - I + T};
    out[EDGE_BOTTOM] = {x - L, y + h - I, L + w + R, B + I};
    out[EDGE_TOP] = {x - L, y - T, L + w + R, I + B};
}

// The sum tested is the thickness that ComputeEdgeRects gives the band.
bool EdgeExists(int edge, const EdgeOffsets& o) {
    switch (edge) {
    case EDGE_LEFT:
        return o.inner + o.left >= 1;
    case EDGE_RIGHT:
        return o.inner + o.right >= 1;
    case EDGE_BOTTOM:
        return o.inner + o.bottom >= 1;
    default:
        return true;
    }
}

EdgeOffsets RecordOffsets(const ShadowRecord& record) {
    return {record.edges[EDGE_LEFT].offset, record.edges[EDGE_RIGHT].offset, record.edges[EDGE_BOTTOM].offset,
            record.edges[EDGE_TOP].offset, record.inner};
}

namespace {
EdgeRect EdgeOf(int edge, int index, POINT position, SIZE size) {
    // The empty rectangle for a bad index fails EdgeHasArea.
    if (index < 0 || index >= kShadowCapacity)
        return {0, 0, 0, 0};
    EdgeRect rects[4];
    ComputeEdgeRects(position.x, position.y, size.cx, size.cy, RecordOffsets(g_shadows[index]), rects);
    return rects[edge];
}
}  // namespace

EdgeRect GetLeftEdgeRect(int index, POINT position, SIZE size) { return EdgeOf(EDGE_LEFT, index, position, size); }
EdgeRect GetRightEdgeRect(int index, POINT position, SIZE size) { return EdgeOf(EDGE_RIGHT, index, position, size); }
EdgeRect GetBottomEdgeRect(int index, POINT position, SIZE size) {
    return EdgeOf(EDGE_BOTTOM, index, position, size);
}
EdgeRect GetTopEdgeRect(int index, POINT position, SIZE size) { return EdgeOf(EDGE_TOP, index, position, size); }
