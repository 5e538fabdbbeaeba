// Edge buffers and the painting of the four edges: the bands are GDI+ linear gradients,
// the rounded corners are written into the DIB directly. Every GDI+ object is checked
// when created; a band whose brush cannot be made is simply not painted.
#include <cmath>
#include <cstring>

#include "EdgeBuffer.h"
#include "GdiplusFlat.h"
#include "ShadowRecords.h"

namespace {

// Blend A and blend B: factors (share of the second colour) at positions.
const REAL kBlendAFactors[4] = {0.0f, 0.15f, 0.35f, 1.0f};
const REAL kBlendAPositions[4] = {0.0f, 0.35f, 0.55f, 1.0f};
const REAL kBlendBFactors[4] = {0.0f, 0.65f, 0.85f, 1.0f};
const REAL kBlendBPositions[4] = {0.0f, 0.45f, 0.65f, 1.0f};

ARGB ShadowColor(const ShadowRecord& record) {
    return (static_cast<ARGB>(record.alpha & 0xFF) << 24) | (static_cast<ARGB>(record.red) << 16) |
           (static_cast<ARGB>(record.green) << 8) | record.blue;
}

GpGraphics* GraphicsOf(int index, int edge) {
    if (!IsShadowIndex(index) || !g_gdiplus.GdipFillRectangleI)
        return nullptr;
    return g_shadows[index].edges[edge].graphics;
}

void FillLinear(GpGraphics* graphics, GpRectI rect, ARGB from, ARGB to, int mode, bool blendA) {
    if (rect.Width <= 0 || rect.Height <= 0)
        return;
    // Mirrored tiles act as a clamp at the rectangle's ends: with plain tiles the first
    // row or column can pick up the far colour (a dark line along a band's outer edge).
    GpBrush* brush = nullptr;
    if (g_gdiplus.GdipCreateLineBrushFromRectI(&rect, from, to, mode, kWrapModeTileFlipXY, &brush) != 0 || !brush)
        return;
    g_gdiplus.GdipSetLineBlend(brush, blendA ? kBlendAFactors : kBlendBFactors,
                               blendA ? kBlendAPositions : kBlendBPositions, 4);
    g_gdiplus.GdipFillRectangleI(graphics, brush, rect.X, rect.Y, rect.Width, rect.Height);
    g_gdiplus.GdipDeleteBrush(brush);
}

// The share of the shadow colour at position p of blend A (0 at the outer boundary,
// 1 at the target). Linear bands from the colour to nothing with blend B fall off by the
// same curve seen from the other side, so corners painted with it meet every band
// without a step.
float BlendAShare(float p) {
    for (int i = 1; i < 4; ++i) {
        if (p <= kBlendAPositions[i]) {
            float t = (p - kBlendAPositions[i - 1]) / (kBlendAPositions[i] - kBlendAPositions[i - 1]);
            return kBlendAFactors[i - 1] + t * (kBlendAFactors[i] - kBlendAFactors[i - 1]);
        }
    }
    return 1.0f;
}

// One rounded corner, written straight into the edge's DIB as premultiplied colour: the
// shadow colour at the centre falls off along the ellipse's radius to nothing at its
// boundary. The radii are the depths of the two bands the corner joins, and on the side
// of the centre that faces a band the fall-off is that band's own, so corners and bands
// meet without a step. Pixels are sampled at whole coordinates, as GDI+ samples the
// bands. Pixels outside `area` and inside `keepClear` stay as they are. (A GDI+ path
// gradient is not used for this: Wine draws it without its blend, which left the
// corners darker than the bands beside them.)
struct Corner {
    int centerX, centerY, radiusX, radiusY;
    int outwardX, outwardY;  // -1 or +1: the direction away from the bands
    RECT area;
};

void FillCorner(const ShadowEdge& edge, const Corner& corner, ARGB color, const RECT* keepClear) {
    DIBSECTION section{};
    if (!edge.dib || GetObjectA(edge.dib, sizeof section, &section) != sizeof section || !section.dsBm.bmBits ||
        corner.radiusX <= 0 || corner.radiusY <= 0)
        return;
    auto* bits = static_cast<DWORD*>(section.dsBm.bmBits);
    const int dibWidth = section.dsBm.bmWidth, dibHeight = section.dsBm.bmHeight;
    const DWORD alpha = color >> 24, red = (color >> 16) & 0xFF, green = (color >> 8) & 0xFF, blue = color & 0xFF;
    const int left = corner.area.left < 0 ? 0 : corner.area.left, top = corner.area.top < 0 ? 0 : corner.area.top;
    const int right = corner.area.right < dibWidth ? corner.area.right : dibWidth;
    const int bottom = corner.area.bottom < dibHeight ? corner.area.bottom : dibHeight;
    for (int y = top; y < bottom; ++y) {
        DWORD* row = bits + static_cast<size_t>(dibHeight - 1 - y) * dibWidth;  // bottom-up DIB
        int outY = (y - corner.centerY) * corner.outwardY;
        float dy = outY > 0 ? static_cast<float>(outY) / corner.radiusY : 0.0f;
        for (int x = left; x < right; ++x) {
            if (keepClear && x >= keepClear->left && x < keepClear->right && y >= keepClear->top &&
                y < keepClear->bottom)
                continue;
            int outX = (x - corner.centerX) * corner.outwardX;
            float dx = outX > 0 ? static_cast<float>(outX) / corner.radiusX : 0.0f;
            float distance = dx * dx + dy * dy;
            if (distance >= 1.0f)
                continue;
            DWORD a = static_cast<DWORD>(alpha * BlendAShare(1.0f - sqrtf(distance)) + 0.5f);
            if (a <= (row[x] >> 24))
                continue;  // where the two corners of a narrow edge overlap, the darker stays
            row[x] = (a << 24) | ((red * a + 127) / 255 << 16) | ((green * a + 127) / 255 << 8) |
                     ((blue * a + 127) / 255);
        }
    }
}

// The left corner takes the LEFT band's fall-off across D + 2 pixels, the right corner
// the RIGHT band's across D pixels ending at the edge's right side; the corners cover
// what the TOP or BOTTOM band leaves at either end.
Corner LeftCorner(int D, int centerY, int outwardY) {
    return {D + 2, centerY, D + 2, D, -1, outwardY, {0, 0, D + 1, D}};
}
Corner RightCorner(int width, int D, int centerY, int outwardY) {
    return {width - D, centerY, D, D, 1, outwardY, {width - D - 2, 0, width, D}};
}

// GDI+ may still hold drawing for the DC; the corners are written after it has landed.
void FinishGdiplus(GpGraphics* graphics) {
    g_gdiplus.GdipFlush(graphics, kFlushIntentionSync);
    GdiFlush();
}

int Depth(const ShadowRecord& record) { return record.inner + record.edges[EDGE_BOTTOM].offset; }

}  // namespace

void ReleaseEdgeBuffer(ShadowEdge& edge) {
    if (edge.graphics && g_gdiplus.GdipDeleteGraphics)
        g_gdiplus.GdipDeleteGraphics(edge.graphics);
    edge.graphics = nullptr;
    if (edge.memoryDC) {
        SelectObject(edge.memoryDC, edge.previousBitmap);
        if (edge.dib)
            DeleteObject(edge.dib);
        DeleteDC(edge.memoryDC);
    }
    edge.memoryDC = nullptr;
    edge.dib = nullptr;
    edge.previousBitmap = nullptr;
    edge.width = edge.height = 0;
}

void PrepareEdgeBuffer(int edge, int index, int width, int height) {
    if (!IsShadowIndex(index) || width < 1 || height < 1)
        return;
    ShadowEdge& shadowEdge = g_shadows[index].edges[edge];
    if (shadowEdge.dib && shadowEdge.width >= width && shadowEdge.height >= height) {
        if (shadowEdge.graphics)
            g_gdiplus.GdipGraphicsClear(shadowEdge.graphics, 0);
        return;
    }
    ReleaseEdgeBuffer(shadowEdge);
    HDC screen = GetDC(nullptr);
    shadowEdge.memoryDC = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!shadowEdge.memoryDC)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    shadowEdge.dib = CreateDIBSection(shadowEdge.memoryDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!shadowEdge.dib) {
        DeleteDC(shadowEdge.memoryDC);
        shadowEdge.memoryDC = nullptr;
        return;
    }
    shadowEdge.previousBitmap = SelectObject(shadowEdge.memoryDC, shadowEdge.dib);
    shadowEdge.width = width;
    shadowEdge.height = height;
    if (!g_gdiplus.GdipCreateFromHDC || g_gdiplus.GdipCreateFromHDC(shadowEdge.memoryDC, &shadowEdge.graphics) != 0)
        shadowEdge.graphics = nullptr;
}

void PaintLeftEdge(int index, int width, int height) {
    GpGraphics* graphics = GraphicsOf(index, EDGE_LEFT);
    if (!graphics)
        return;
    const ShadowRecord& record = g_shadows[index];
    int D = Depth(record);
    FillLinear(graphics, {0, D, D + 2, height - D}, 0, ShadowColor(record), kLinearGradientHorizontal, true);
}

void PaintRightEdge(int index, int width, int height) {
    GpGraphics* graphics = GraphicsOf(index, EDGE_RIGHT);
    if (!graphics)
        return;
    const ShadowRecord& record = g_shadows[index];
    int D = Depth(record);
    FillLinear(graphics, {width - D, D, D, height - D}, ShadowColor(record), 0, kLinearGradientHorizontal, false);
}

void PaintBottomEdge(int index, int width, int height) {
    GpGraphics* graphics = GraphicsOf(index, EDGE_BOTTOM);
    if (!graphics)
        return;
    const ShadowRecord& record = g_shadows[index];
    int D = Depth(record);
    ARGB color = ShadowColor(record);
    FillLinear(graphics, {D + 1, 0, width - 2 * D - 3, height}, color, 0, kLinearGradientVertical, false);
    FinishGdiplus(graphics);
    const ShadowEdge& edge = record.edges[EDGE_BOTTOM];
    FillCorner(edge, LeftCorner(D, 0, 1), color, nullptr);
    FillCorner(edge, RightCorner(width, D, 0, 1), color, nullptr);
}

void PaintTopEdge(int index, int width, int height, bool clip) {
    GpGraphics* graphics = GraphicsOf(index, EDGE_TOP);
    if (!graphics)
        return;
    const ShadowRecord& record = g_shadows[index];
    int D = Depth(record);
    ARGB color = ShadowColor(record);
    GpRegion* region = nullptr;
    RECT covered{};
    if (clip) {
        // Leave the part the target covers transparent: a translucent menu or taskbar
        // must not show its own shadow through itself.
        const int L = record.edges[EDGE_LEFT].offset, R = record.edges[EDGE_RIGHT].offset;
        const int B = record.edges[EDGE_BOTTOM].offset, T = record.edges[EDGE_TOP].offset;
        covered = RECT{L, T, width - R, B};
        GpRectI whole{0, 0, width, height}, coveredRect{L, T, width - R - L, B - T};
        if (g_gdiplus.GdipCreateRegionRectI(&whole, &region) == 0 && region) {
            g_gdiplus.GdipCombineRegionRectI(region, &coveredRect, kCombineModeExclude);
            g_gdiplus.GdipSetClipRegion(graphics, region, kCombineModeReplace);
        }
    }
    FillLinear(graphics, {D + 1, 0, width - 2 * D - 3, D}, 0, color, kLinearGradientVertical, true);
    if (region) {
        g_gdiplus.GdipResetClip(graphics);
        g_gdiplus.GdipDeleteRegion(region);
    }
    FinishGdiplus(graphics);
    const ShadowEdge& edge = record.edges[EDGE_TOP];
    const RECT* keepClear = clip ? &covered : nullptr;
    FillCorner(edge, LeftCorner(D, D, -1), color, keepClear);
    FillCorner(edge, RightCorner(width, D, D, -1), color, keepClear);
}
