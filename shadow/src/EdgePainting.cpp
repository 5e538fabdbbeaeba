// Edge buffers and the gradient painting of the four edges with the GDI+ flat functions.
// Every GDI+ object is checked when created; a shape whose brush cannot be made is
// simply not painted.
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
    GpBrush* brush = nullptr;
    if (g_gdiplus.GdipCreateLineBrushFromRectI(&rect, from, to, mode, kWrapModeTile, &brush) != 0 || !brush)
        return;
    g_gdiplus.GdipSetLineBlend(brush, blendA ? kBlendAFactors : kBlendBFactors,
                               blendA ? kBlendAPositions : kBlendBPositions, 4);
    g_gdiplus.GdipFillRectangleI(graphics, brush, rect.X, rect.Y, rect.Width, rect.Height);
    g_gdiplus.GdipDeleteBrush(brush);
}

// A rounded corner: a pie of an ellipse filled with a path gradient that falls off
// from the shadow colour at the centre to nothing at the boundary.
void FillCorner(GpGraphics* graphics, GpRectI ellipse, ARGB color, REAL start, REAL sweep) {
    if (ellipse.Width <= 0 || ellipse.Height <= 0)
        return;
    GpPath* path = nullptr;
    if (g_gdiplus.GdipCreatePath(kFillModeAlternate, &path) != 0 || !path)
        return;
    GpBrush* brush = nullptr;
    if (g_gdiplus.GdipAddPathEllipseI(path, ellipse.X, ellipse.Y, ellipse.Width, ellipse.Height) == 0 &&
        g_gdiplus.GdipCreatePathGradientFromPath(path, &brush) == 0 && brush) {
        g_gdiplus.GdipSetPathGradientCenterColor(brush, color);
        ARGB surround[2] = {0x01000000, 0};
        INT count = 2;
        g_gdiplus.GdipSetPathGradientSurroundColorsWithCount(brush, surround, &count);
        g_gdiplus.GdipSetPathGradientBlend(brush, kBlendBFactors, kBlendBPositions, 4);
        g_gdiplus.GdipFillPieI(graphics, brush, ellipse.X, ellipse.Y, ellipse.Width, ellipse.Height, start, sweep);
    }
    if (brush)
        g_gdiplus.GdipDeleteBrush(brush);
    g_gdiplus.GdipDeletePath(path);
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
    FillCorner(graphics, {0, -D, 2 * D + 2, 2 * D}, color, 90.0f, 180.0f);
    FillCorner(graphics, {width - 2 * D - 4, -D, 2 * D + 4, 2 * D}, color, 0.0f, 90.0f);
    FillLinear(graphics, {D + 1, 0, width - 2 * D - 3, height}, color, 0, kLinearGradientVertical, false);
}

void PaintTopEdge(int index, int width, int height, bool clip) {
    GpGraphics* graphics = GraphicsOf(index, EDGE_TOP);
    if (!graphics)
        return;
    const ShadowRecord& record = g_shadows[index];
    int D = Depth(record);
    ARGB color = ShadowColor(record);
    GpRegion* region = nullptr;
    if (clip) {
        // Leave the part the target covers transparent: a translucent menu or taskbar
        // must not show its own shadow through itself.
        const int L = record.edges[EDGE_LEFT].offset, R = record.edges[EDGE_RIGHT].offset;
        const int B = record.edges[EDGE_BOTTOM].offset, T = record.edges[EDGE_TOP].offset;
        GpRectI whole{0, 0, width, height}, covered{L, T, width - R - L, B - T};
        if (g_gdiplus.GdipCreateRegionRectI(&whole, &region) == 0 && region) {
            g_gdiplus.GdipCombineRegionRectI(region, &covered, kCombineModeExclude);
            g_gdiplus.GdipSetClipRegion(graphics, region, kCombineModeReplace);
        }
    }
    FillCorner(graphics, {0, 0, 2 * D + 2, 2 * D}, color, 180.0f, 90.0f);
    FillCorner(graphics, {width - 2 * D - 4, 0, 2 * D + 4, 2 * D}, color, 270.0f, 90.0f);
    FillLinear(graphics, {D + 1, 0, width - 2 * D - 3, D}, 0, color, kLinearGradientVertical, true);
    if (region) {
        g_gdiplus.GdipResetClip(graphics);
        g_gdiplus.GdipDeleteRegion(region);
    }
}
