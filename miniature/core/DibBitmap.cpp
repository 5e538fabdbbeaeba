// DibBitmap: creation over DIB sections, the GDI paths, and the software stretch, fills,
// reduction and shading on 16- and 32-bit pixels in fixed point.
#include "DibBitmap.h"

#include "BlitClip.h"
#include "DibPool.h"
#include "Font.h"
#include "GdiOwners.h"
#include "PixelFormat.h"
#include "SpanRegion.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>

namespace
{
// A new 32-bit pixel: black with a fourth byte of 1, so that only black painted by GDI
// (which clears the fourth byte) counts as a zero pixel.
const uint32_t kFreshPixel = 0x01000000u;

// Fills [x0, x1) × [y0, y1) of a bitmap through GDI with a solid colour and no outline.
void GdiFill(HBITMAP bitmap, int x0, int y0, int x1, int y1, HBRUSH brush)
{
    // Locals end in reverse order of declaration, so the selections below go before the DC they
    // were made in; the DC has to stay declared first.
    MemoryDC dc;
    if (!dc)
        return;
    SelectedObject selectedBitmap(dc.Get(), bitmap);
    SelectedObject pen(dc.Get(), GetStockObject(NULL_PEN));
    SelectedObject selectedBrush(dc.Get(), brush);
    // Without a pen, Rectangle leaves out the right and bottom edges.
    Rectangle(dc.Get(), x0, y0, x1 + 1, y1 + 1);
    // GDI batches its calls per thread. Without the flush, code that then touches the section's
    // pixels directly could run before this fill has landed.
    GdiFlush();
}

// Nearest neighbour in 16.16 fixed point: the source column of each target column is worked out
// once and reused for every row. For a source row of 100 pixels drawn 40 wide, columnStep is 100 *
// 65536 / 40 = 163840, or 2.5 pixels, so the target columns take source pixels 0, 2, 5, 7 and so
// on. Both bitmaps must be sections of the depth of Pixel, and x1 > x0 and y1 > y0 must hold,
// since the steps divide by these differences.
template <class Pixel>
void StretchPixels(const DibBitmap& source, DibBitmap& target, const BlitClip& clip, int x0,
                   int y0, int x1, int y1)
{
    // Steps and accumulators in 64 bits: sources from other programs' windows may exceed
    // 32767 pixels, and source indices are clamped to the bitmap.
    const int64_t columnStep = static_cast<int64_t>(source.stride) * 65536 / (x1 - x0);
    const int64_t rowStep = static_cast<int64_t>(source.height) * 65536 / (y1 - y0);
    const int64_t lastColumn = source.stride - 1;
    const int64_t lastRow = source.height - 1;

    std::vector<int> sourceColumns(clip.cols);
    // Starts at the first visible column, so a picture cut off on the left keeps its scale and
    // position: with 10 columns skipped at a step of 2.5 pixels, the first one drawn reads source
    // pixel 25.
    int64_t accumulator = static_cast<int64_t>(clip.skipX) * columnStep;
    for (int k = 0; k < clip.cols; ++k, accumulator += columnStep)
        sourceColumns[k] = static_cast<int>(std::min(accumulator >> 16, lastColumn));

    SpanRegion* region = GetCurrentRegion();
    int64_t rowAccumulator = static_cast<int64_t>(clip.skipY) * rowStep;
    for (int r = 0; r < clip.rows; ++r, rowAccumulator += rowStep)
    {
        const int targetRow = clip.y + r;
        const Pixel* from = static_cast<const Pixel*>(
            source.Row(static_cast<int>(std::min(rowAccumulator >> 16, lastRow))));
        Pixel* to = static_cast<Pixel*>(target.Row(targetRow));
        auto copy = [&](int a, int b) {
            for (int column = a; column < b; ++column)
                to[column] = from[sourceColumns[column - clip.x]];
        };
        if (region)
        {
            // Drawn first, subtracted after: in the other order nothing of this span would be free
            // any more. Later drawing under the same region then leaves these pixels alone, so the
            // picture in front has to be drawn first.
            region->ForEachFree(targetRow, clip.x, clip.x + clip.cols, copy);
            region->Subtract(targetRow, clip.x, clip.x + clip.cols);
        }
        else
        {
            copy(clip.x, clip.x + clip.cols);
        }
    }
}

// Averages four samples per target pixel, taken a quarter and three quarters of a step in from its
// left and top edges. Going from 8 columns to 4, sx is 131072, or 2 pixels, and target column 1
// samples at 2.5 and 3.5, so it averages source columns 2 and 3. At larger ratios the pixels
// between the samples are not read.
template <class Pixel>
void ReducePixels(const DibBitmap& source, DibBitmap& target)
{
    const int64_t sx = static_cast<int64_t>(source.width) * 65536 / target.width;
    const int64_t sy = static_cast<int64_t>(source.height) * 65536 / target.height;
    const int64_t lastColumn = source.width - 1;
    const int64_t lastRow = source.height - 1;

    std::vector<int> firstColumns(target.width), secondColumns(target.width);
    for (int j = 0; j < target.width; ++j)
    {
        firstColumns[j] = static_cast<int>(std::min((sx / 4 + j * sx) >> 16, lastColumn));
        secondColumns[j] = static_cast<int>(std::min((sx - sx / 4 + j * sx) >> 16, lastColumn));
    }
    for (int i = 0; i < target.height; ++i)
    {
        const Pixel* top = static_cast<const Pixel*>(
            source.Row(static_cast<int>(std::min((sy / 4 + i * sy) >> 16, lastRow))));
        const Pixel* bottom = static_cast<const Pixel*>(
            source.Row(static_cast<int>(std::min((sy - sy / 4 + i * sy) >> 16, lastRow))));
        Pixel* out = static_cast<Pixel*>(target.Row(i));
        for (int j = 0; j < target.width; ++j)
        {
            const uint32_t p[4] = {top[firstColumns[j]], top[secondColumns[j]], bottom[firstColumns[j]], bottom[secondColumns[j]]};
            if constexpr (sizeof(Pixel) == 2)
            {
                // The channels are summed apart so that no carry runs from one into the next. Four
                // 5-bit values make at most 124, which the shift by two brings back to 31;
                // fractions are dropped, so 10, 10, 10 and 11 give 10.
                uint32_t r = 0, g = 0, b = 0;
                for (uint32_t v : p)
                {
                    r += (v >> 10) & 31;
                    g += (v >> 5) & 31;
                    b += v & 31;
                }
                out[j] = static_cast<Pixel>(((r >> 2) << 10) | ((g >> 2) << 5) | (b >> 2));
            }
            else
            {
                uint32_t r = 0, g = 0, b = 0;
                for (uint32_t v : p)
                {
                    r += (v >> 16) & 0xFF;
                    g += (v >> 8) & 0xFF;
                    b += v & 0xFF;
                }
                // The fourth byte stays as created.
                out[j] = (out[j] & 0xFF000000u) | ((r >> 2) << 16) | ((g >> 2) << 8) | (b >> 2);
            }
        }
    }
}
} // namespace

static std::atomic<int> g_liveBitmaps{0};

int ScreenBitsPerPixel()
{
    WindowDC screen(GetDesktopWindow());
    // Without a DC the answer is 32, a depth for which Create can still make a section.
    return screen.Get() ? GetDeviceCaps(screen.Get(), BITSPIXEL) : 32;
}

// Only the object is counted. No pixel memory is taken until Create or Resize runs, and with the
// initial width and height of -1 Create makes nothing.
DibBitmap::DibBitmap()
{
    ++g_liveBitmaps;
}

DibBitmap::~DibBitmap()
{
    Release();
    --g_liveBitmaps;
}

int DibBitmap::LiveCount()
{
    return g_liveBitmaps;
}

// Overwrites handle without freeing what it held, so an existing bitmap has to go through Release
// first, as Resize does. valid is cleared at the start, so every early return leaves a bitmap that
// the drawing methods skip.
void DibBitmap::Create()
{
    valid = false;
    bits = nullptr;
    if (width <= 0 || height <= 0)
        return;
    if (bitsPerPixel == 16 || bitsPerPixel == 32)
    {
        PooledDib dib;
        if (!DibPool::Instance().Take(width, height, bitsPerPixel, dib))
            return;
        handle = dib.handle;
        bits = dib.bits;
        stride = dib.stride;
        rows = height;
        pooled_ = true;
        // width, height and bitsPerPixel are public and may change before Release, but the pool
        // has to get the section back under the size it was taken for, hence the separate copies.
        pooledWidth_ = width;
        pooledHeight_ = height;
        pooledBitsPerPixel_ = bitsPerPixel;
        // A section from the pool may still hold the picture of its last user, so it is
        // overwritten in full. A 16-bit pixel has no spare byte for the marker and starts as plain
        // zero.
        if (bitsPerPixel == 32)
            std::fill_n(static_cast<uint32_t*>(bits), static_cast<size_t>(stride) * height, kFreshPixel);
        else
            std::memset(bits, 0, static_cast<size_t>(stride) * height * 2);
        valid = true;
        return;
    }
    // At other depths there is only a GDI bitmap: bits stays null, IsDib answers false, and the
    // methods either fall back to GDI or do nothing.
    WindowDC screen(GetDesktopWindow());
    handle = CreateCompatibleBitmap(screen.Get(), width, height);
    stride = width;
    rows = height;
    valid = handle != nullptr;
}

void DibBitmap::Resize(int w, int h, int bpp)
{
    if (bpp == -1)
        bpp = ScreenBitsPerPixel();
    // With nothing to change the old pixels stay, so a caller that needs an empty bitmap must
    // clear it. Testing valid as well means that a creation that failed is tried again at the same
    // size.
    if (valid && w == width && h == height && bpp == bitsPerPixel)
        return;
    Release();
    width = w;
    height = h;
    bitsPerPixel = bpp;
    Create();
}

// May be called repeatedly: with a null handle neither branch runs. The size and depth fields keep
// their values, so Create can rebuild the same bitmap, and only valid tells whether they describe
// real memory.
void DibBitmap::Release()
{
    // Sections go back to the pool for the next bitmap of their size.
    if (handle && pooled_)
        DibPool::Instance().Give(pooledWidth_, pooledHeight_, pooledBitsPerPixel_,
                                 PooledDib{handle, bits, stride});
    else if (handle)
        DeleteObject(handle);
    pooled_ = false;
    handle = nullptr;
    bits = nullptr;
    valid = false;
}

// Goes through GDI alone, so the current region is neither asked nor reduced. GDI allows a bitmap
// in one DC at a time, so the target must be a different bitmap.
void DibBitmap::BlitTo(DibBitmap& target, int x, int y) const
{
    if (!valid || !handle || !target.valid || !target.handle)
        return;
    MemoryDC from, to;
    SelectedObject fromBitmap(from.Get(), handle);
    SelectedObject toBitmap(to.Get(), target.handle);
    BitBlt(to.Get(), x, y, width, height, from.Get(), 0, 0, SRCCOPY);
    GdiFlush();
}

void DibBitmap::StretchTo(DibBitmap& target, int x0, int y0, int x1, int y1) const
{
    if (!valid || !target.valid)
        return;
    if (bitsPerPixel == target.bitsPerPixel && IsDib() && target.IsDib())
    {
        // The full rectangle is passed on next to the clip because the scale comes from it; taken
        // from the clipped part, the whole picture would be squeezed into what is visible.
        const BlitClip clip = ClipToTarget(target.stride, target.height, x0, y0, x1, y1);
        if (clip.Empty())
            return;
        GdiFlush();
        if (bitsPerPixel == 16)
            StretchPixels<uint16_t>(*this, target, clip, x0, y0, x1, y1);
        else
            StretchPixels<uint32_t>(*this, target, clip, x0, y0, x1, y1);
        return;
    }
    // Reached when the depths differ or one side is not a section. GDI converts the depth here,
    // and the current region plays no part.
    if (!handle || !target.handle)
        return;
    MemoryDC from, to;
    SelectedObject fromBitmap(from.Get(), handle);
    SelectedObject toBitmap(to.Get(), target.handle);
    StretchBlt(to.Get(), x0, y0, x1 - x0, y1 - y0, from.Get(), 0, 0, width, height, SRCCOPY);
    GdiFlush();
}

// Does no clipping of its own: the caller keeps the run inside the bitmap, as FillRect does with
// its clip, and packs the value for this depth.
void DibBitmap::FillRun(int y, int x, int count, uint32_t value)
{
    void* row = Row(y);
    auto fill = [&](int a, int b) { FillPixels(row, bitsPerPixel, a, b, value); };
    if (SpanRegion* region = GetCurrentRegion())
    {
        region->ForEachFree(y, x, x + count, fill);
        region->Subtract(y, x, x + count);
    }
    else
    {
        fill(x, x + count);
    }
}

void DibBitmap::FillRect(int x0, int y0, int x1, int y1, int r, int g, int b)
{
    if (!valid)
        return;
    if (IsDib())
    {
        const BlitClip clip = ClipToTarget(stride, height, x0, y0, x1, y1);
        if (clip.Empty())
            return;
        GdiFlush();
        const uint32_t value = PackPixel(bitsPerPixel, r, g, b);
        for (int row = 0; row < clip.rows; ++row)
            FillRun(clip.y + row, clip.x, clip.cols, value);
        return;
    }
    if (!handle || x1 <= x0 || y1 <= y0)
        return;
    GdiObject<HBRUSH> brush(CreateSolidBrush(RGB(r, g, b)));
    GdiFill(handle, x0, y0, x1, y1, brush.Get());
}

// Paints through GDI even on a section, so the whole bitmap is covered whatever the current region
// holds. At 32 bits, clearing to black makes the pixels count in ZeroPixelCount, unlike those of a
// fresh bitmap.
void DibBitmap::Clear(int r, int g, int b)
{
    if (!valid || !handle)
        return;
    GdiObject<HBRUSH> brush(CreateSolidBrush(RGB(r, g, b)));
    GdiFill(handle, 0, 0, width, height, brush.Get());
}

void DibBitmap::FillGrey()
{
    if (!valid || !handle)
        return;
    // A stock brush belongs to the system and must not be deleted, so no GdiObject holds it.
    GdiFill(handle, 0, 0, width, height, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

void DibBitmap::DrawTo(HDC dc, int x, int y) const
{
    if (!valid || !handle || !dc)
        return;
    MemoryDC from(dc);
    SelectedObject fromBitmap(from.Get(), handle);
    BitBlt(dc, x, y, width, height, from.Get(), 0, 0, SRCCOPY);
}

void DibBitmap::ScaledFrom(const DibBitmap& source, int w, int h)
{
    // Scaling a bitmap from itself is refused because Resize could release the very pixels that
    // are about to be read.
    if (&source == this || !source.IsDib() || w <= 0 || h <= 0)
        return;
    Resize(w, h, source.bitsPerPixel);
    if (!IsDib())
        return;
    GdiFlush();
    if (bitsPerPixel == 16)
        ReducePixels<uint16_t>(source, *this);
    else
        ReducePixels<uint32_t>(source, *this);
}

// Compares whole pixels, the fourth byte included. At 32 bits untouched pixels are therefore left
// out and black painted by GDI is counted; at 16 bits the two cannot be told apart.
int DibBitmap::ZeroPixelCount() const
{
    if (!IsDib())
        return 0;
    GdiFlush();
    const size_t count = static_cast<size_t>(stride) * height;
    if (bitsPerPixel == 16)
    {
        const uint16_t* p = static_cast<const uint16_t*>(bits);
        return static_cast<int>(std::count(p, p + count, static_cast<uint16_t>(0)));
    }
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    return static_cast<int>(std::count(p, p + count, 0u));
}

// False also stands for "cannot tell", as with an invalid or GDI-only bitmap. Each row is compared
// over width, not stride, so padding has no say.
bool DibBitmap::IsOneColour() const
{
    if (!IsDib() || width <= 0 || height <= 0)
        return false;
    GdiFlush();
    if (bitsPerPixel == 16)
    {
        const uint16_t first = *static_cast<const uint16_t*>(Row(0));
        for (int y = 0; y < height; ++y)
        {
            const auto* row = static_cast<const uint16_t*>(Row(y));
            if (std::any_of(row, row + width, [first](uint16_t p) { return p != first; }))
                return false;
        }
        return true;
    }
    // The fourth byte is not part of the colour (fresh bitmaps carry a marker there).
    const uint32_t first = *static_cast<const uint32_t*>(Row(0)) & 0xFFFFFFu;
    for (int y = 0; y < height; ++y)
    {
        const auto* row = static_cast<const uint32_t*>(Row(y));
        if (std::any_of(row, row + width, [first](uint32_t p) { return (p & 0xFFFFFFu) != first; }))
            return false;
    }
    return true;
}

int64_t DibBitmap::ByteSize() const
{
    // A bitmap that was never created holds no memory, whatever its fields say.
    if (!valid)
        return 0;
    // The + 1 makes a depth of 15 count as 2 bytes, (15 + 1) / 8 = 2, while 16, 24 and 32 still
    // give 2, 3 and 4.
    return static_cast<int64_t>((bitsPerPixel + 1) / 8) * stride * height;
}

void DibBitmap::ShadeArea(const TintTable* table, int x, int y, int w, int h, float tl, float tr,
                          float bl, float br, int radius)
{
    if (!IsDib() || w <= 0 || h <= 0)
        return;
    const BlitClip clip = ClipToTarget(stride, height, x, y, x + w, y + h);
    if (clip.Empty())
        return;
    GdiFlush();
    const ShadeGradient gradient(tl, tr, bl, br, w, h);
    for (int r = 0; r < clip.rows; ++r)
    {
        const int i = clip.skipY + r; // row within the rectangle
        const int left = gradient.LeftLevel(i);
        const int step = gradient.Step(i);
        // d is the distance of the row from the straight part of the sides, and the inset follows
        // from the circle. With radius 5, row 0 has d = 5 and inset 5, row 1 has d = 4 and inset 5
        // - 3 = 2, and row 5 has none; the bottom rows mirror this. d never exceeds radius, so the
        // root is never taken of a negative number.
        int inset = 0;
        if (radius > 0)
        {
            int d = 0;
            if (i < radius)
                d = radius - i;
            else if (i >= h - radius)
                d = i - (h - radius) + 1;
            if (d > 0)
                inset = radius - static_cast<int>(std::sqrt(static_cast<double>(radius) * radius -
                                                            static_cast<double>(d) * d));
        }
        const int from = std::max(x + inset, clip.x);
        const int to = std::min(x + w - inset, clip.x + clip.cols);
        // The level is moved on by the pixels skipped through inset or clipping, so the gradient
        // stays fixed to the rectangle: with x = -20 and from = 0, it starts 20 steps in.
        ShadeRun(Row(clip.y + r), bitsPerPixel, from, to, left + (from - x) * step, step, table);
    }
}

void DibBitmap::ShadeRect(int x, int y, int w, int h, float tl, float tr, float bl, float br)
{
    ShadeArea(nullptr, x, y, w, h, tl, tr, bl, br, 0);
}

void DibBitmap::TintRoundRect(const TintTable& table, int x, int y, int w, int h, float tl,
                              float tr, float bl, float br, int radius)
{
    ShadeArea(&table, x, y, w, h, tl, tr, bl, br, radius);
}

void DibBitmap::DrawText(const Font& font, int x, int y, COLORREF colour, const wchar_t* text)
{
    if (!valid || !handle || !text)
        return;
    MemoryDC dc;
    if (!dc)
        return;
    SelectedObject bitmap(dc.Get(), handle);
    SelectedObject selectedFont(dc.Get(), font.handle);
    SetTextColor(dc.Get(), colour);
    SetBkMode(dc.Get(), TRANSPARENT);
    TextOutW(dc.Get(), x, y, text, static_cast<int>(std::wcslen(text)));
    GdiFlush();
}

// GDI reads the file into a bitmap of its own, which is then copied into this one at the screen's
// depth. If reading fails, the present picture is untouched; once Resize has run, it may be gone
// even when the result is false.
bool DibBitmap::LoadFile(const wchar_t* path)
{
    GdiObject<HBITMAP> loaded(static_cast<HBITMAP>(
        LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    if (!loaded.Get())
        return false;
    BITMAP described{};
    if (!GetObjectW(loaded.Get(), sizeof(described), &described))
        return false;
    Resize(described.bmWidth, std::abs(described.bmHeight), -1);
    if (!valid || !handle)
        return false;
    MemoryDC from, to;
    SelectedObject fromBitmap(from.Get(), loaded.Get());
    SelectedObject toBitmap(to.Get(), handle);
    BitBlt(to.Get(), 0, 0, width, height, from.Get(), 0, 0, SRCCOPY);
    GdiFlush();
    return true;
}
