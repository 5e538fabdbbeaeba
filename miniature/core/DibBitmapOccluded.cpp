// DibBitmap's drawing through an OcclusionMap: fills, the background gradient, darkening,
// tints and unscaled copies reach only pixels that no miniature in front of the given owner
// covers.
#include "DibBitmap.h"

#include "BlitClip.h"
#include "OcclusionMap.h"
#include "PixelFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
// Expects a row inside the bitmap and a map in the bitmap's own coordinates. Each visible stretch
// arrives as a half-open span [a, b), so neighbouring spans neither overlap nor leave a gap.
void FillVisible(DibBitmap& bitmap, const OcclusionMap& map, int owner, const BlitClip& clip,
                 int y, uint32_t value)
{
    void* row = bitmap.Row(y);
    map.ForEachVisible(y, owner, clip.x, clip.x + clip.cols,
                       [&](int a, int b) { FillPixels(row, bitmap.bitsPerPixel, a, b, value); });
}
} // namespace

void DibBitmap::FillRectOccluded(const OcclusionMap& map, int owner, int x0, int y0, int x1,
                                 int y1, int r, int g, int b)
{
    if (!valid)
        return;
    // A GDI-only bitmap gets the plain fill, which covers the whole rectangle without asking the
    // map.
    if (!IsDib())
    {
        FillRect(x0, y0, x1, y1, r, g, b);
        return;
    }
    const BlitClip clip = ClipOccluded(width, height, x0, y0, x1, y1);
    if (clip.Empty())
        return;
    GdiFlush();
    const uint32_t value = PackPixel(bitsPerPixel, r, g, b);
    for (int row = 0; row < clip.rows; ++row)
        FillVisible(*this, map, owner, clip, clip.y + row, value);
}

void DibBitmap::GradientOccluded(const OcclusionMap& map, int owner, int x0, int y0, int x1,
                                 int y1, COLORREF first, COLORREF second)
{
    if (!valid)
        return;
    // Without direct access to the pixels the gradient becomes a flat fill in the first colour.
    if (!IsDib())
    {
        FillRect(x0, y0, x1, y1, GetRValue(first), GetGValue(first), GetBValue(first));
        return;
    }
    const BlitClip clip = ClipOccluded(width, height, x0, y0, x1, y1);
    if (clip.Empty())
        return;
    GdiFlush();
    // A factor of 1 gives a, and one near 0 comes close to b; the fraction is cut off.
    auto channel = [](double factor, int a, int b) {
        return static_cast<int>(factor * (a - b) + b);
    };
    for (int row = 0; row < clip.rows; ++row)
    {
        const int i = clip.y + row;
        // In floating point: as an integer quotient the factor would be 1 and then 0.
        const double factor = static_cast<double>(height + clip.y - i) / height;
        // The factor is (height - row) / height, counted from the top of the clip but measured
        // against the whole bitmap. At height 100, row 0 has the pure first colour and row 25 has
        // 0.75, so a channel going from 200 to 100 stands at 175. A clip shorter than the bitmap
        // shows only the upper part of the gradient.
        const uint32_t value =
            PackPixel(bitsPerPixel, channel(factor, GetRValue(first), GetRValue(second)),
                 channel(factor, GetGValue(first), GetGValue(second)),
                 channel(factor, GetBValue(first), GetBValue(second)));
        FillVisible(*this, map, owner, clip, i, value);
    }
}

void DibBitmap::ShadeOccluded(const OcclusionMap& map, const TintTable* table, int owner, int x,
                              int y, int w, int h, float tl, float tr, float bl, float br)
{
    if (!IsDib() || w <= 0 || h <= 0)
        return;
    const BlitClip clip = ClipOccluded(width, height, x, y, x + w, y + h);
    if (clip.Empty())
        return;
    GdiFlush();
    // Built from the unclipped size, with i counting rows from the rectangle's own top, so
    // clipping does not shift the shading.
    const ShadeGradient gradient(tl, tr, bl, br, w, h);
    for (int r = 0; r < clip.rows; ++r)
    {
        const int i = clip.skipY + r;
        const int left = gradient.LeftLevel(i);
        const int step = gradient.Step(i);
        void* row = Row(clip.y + r);
        map.ForEachVisible(clip.y + r, owner, clip.x, clip.x + clip.cols, [&](int a, int b) {
            // Each span works out its level anew from its distance to x, so covered pixels in
            // between do not disturb the gradient: with x = 10, a span from 30 starts at left + 20
            // * step.
            ShadeRun(row, bitsPerPixel, a, b, left + (a - x) * step, step, table);
        });
    }
}

void DibBitmap::ShadeRectOccluded(const OcclusionMap& map, int owner, int x, int y, int w, int h,
                                  float tl, float tr, float bl, float br)
{
    ShadeOccluded(map, nullptr, owner, x, y, w, h, tl, tr, bl, br);
}

void DibBitmap::TintRectOccluded(const OcclusionMap& map, const TintTable& table, int owner,
                                 int x, int y, int w, int h, float tl, float tr, float bl, float br)
{
    ShadeOccluded(map, &table, owner, x, y, w, h, tl, tr, bl, br);
}

void DibBitmap::CopyOccluded(const OcclusionMap& map, int owner, const DibBitmap& source, int x, int y)
{
    // The depths must match because raw bytes are copied without conversion. The source must also
    // be another bitmap, since memcpy does not allow overlapping memory.
    if (!IsDib() || !source.IsDib() || source.bitsPerPixel != bitsPerPixel)
        return;
    const BlitClip clip = ClipOccluded(width, height, x, y, x + source.width, y + source.height);
    if (clip.Empty())
        return;
    GdiFlush();
    const int bytes = bitsPerPixel / 8;
    for (int r = 0; r < clip.rows; ++r)
    {
        const int targetRow = clip.y + r;
        auto* to = static_cast<uint8_t*>(Row(targetRow));
        // Subtracting the origin turns target positions into source positions: with y = -3, target
        // row 0 reads source row 3, and a - x below does the same for columns.
        const auto* from = static_cast<const uint8_t*>(source.Row(targetRow - y));
        map.ForEachVisible(targetRow, owner, clip.x, clip.x + clip.cols, [&](int a, int b) {
            std::memcpy(to + static_cast<ptrdiff_t>(a) * bytes, from + static_cast<ptrdiff_t>(a - x) * bytes,
                        static_cast<size_t>(b - a) * bytes);
        });
    }
}
