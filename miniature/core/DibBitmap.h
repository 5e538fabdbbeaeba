// A bitmap over a top-down DIB section (16 or 32 bits per pixel), with a GDI fallback for
// other depths, and the software blitter of the miniature view: the fixed-point stretch,
// fills, darkening and tints work directly on the pixels. DibBitmapOccluded.cpp adds the
// drawing clipped by an OcclusionMap.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ShadingTables.h"

class Font;
class OcclusionMap;

class DibBitmap
{
public:
    HBITMAP handle = nullptr;
    int width = -1;
    int height = -1;
    int stride = -1;       // pixels per row (16-bit rows are padded to an even count)
    int rows = -1;         // the height taken at creation
    void* bits = nullptr;  // first pixel of the top row; null for GDI-only bitmaps
    int bitsPerPixel = -1; // 16, 32 or another screen depth
    bool valid = false;
    // A window picture that PrintWindow did not give: it is a copy of the screen (or would
    // be, where one of this process's windows covers the window), so whatever lies over the
    // window shows in it.
    bool fromScreen = false;

    DibBitmap();
    ~DibBitmap();
    DibBitmap(const DibBitmap&) = delete;
    DibBitmap& operator=(const DibBitmap&) = delete;

    // Creates the bitmap for the current width, height and depth.
    void Create();
    // Recreates the bitmap when (w, h, bpp) differ from the current values; bpp -1 is the
    // screen's depth.
    void Resize(int w, int h, int bpp);
    void Release();

    void BlitTo(DibBitmap& target, int x, int y) const;
    // Nearest-neighbour stretch of the whole bitmap into [x0, x1) × [y0, y1) of the target.
    void StretchTo(DibBitmap& target, int x0, int y0, int x1, int y1) const;
    void FillRect(int x0, int y0, int x1, int y1, int r, int g, int b);
    void Clear(int r, int g, int b);
    void FillGrey();
    void DrawTo(HDC dc, int x, int y) const;
    // Takes the source's depth, becomes w × h and averages four source pixels per pixel.
    void ScaledFrom(const DibBitmap& source, int w, int h);
    int ZeroPixelCount() const;
    // Whether every pixel has the same colour: nothing of a captured window came through.
    bool IsOneColour() const;
    int64_t ByteSize() const;

    // Darkens a rectangle with levels (0..1) interpolated from its four corners.
    void ShadeRect(int x, int y, int w, int h, float tl, float tr, float bl, float br);
    // Tints a rectangle whose corners are rounded with the given radius.
    void TintRoundRect(const TintTable& table, int x, int y, int w, int h, float tl, float tr,
                       float bl, float br, int radius);
    void DrawText(const Font& font, int x, int y, COLORREF colour, const wchar_t* text);
    bool LoadFile(const wchar_t* path);

    // Window pictures (Capture.cpp): a repaint and a copy from the window's DC, or
    // PrintWindow into the bitmap, with the copy where PrintWindow left it one colour. All
    // size the bitmap to the window at the screen's depth; for a window that is gone the
    // bitmap stays not valid.
    void CaptureByPaint(HWND window);
    void CaptureByPrintWindow(HWND window);

    // Drawing limited to the pixels where `map` holds an owner lower than `owner`.
    void FillRectOccluded(const OcclusionMap& map, int owner, int x0, int y0, int x1, int y1,
                          int r, int g, int b);
    void GradientOccluded(const OcclusionMap& map, int owner, int x0, int y0, int x1, int y1,
                          COLORREF first, COLORREF second);
    void ShadeRectOccluded(const OcclusionMap& map, int owner, int x, int y, int w, int h,
                           float tl, float tr, float bl, float br);
    void TintRectOccluded(const OcclusionMap& map, const TintTable& table, int owner, int x,
                          int y, int w, int h, float tl, float tr, float bl, float br);
    // Copies a picture of this depth to (x, y), unscaled.
    void CopyOccluded(const OcclusionMap& map, int owner, const DibBitmap& source, int x, int y);

    // DibBitmap objects alive in the process (tests check that owners free them).
    static int LiveCount();

    bool IsDib() const { return valid && bits && (bitsPerPixel == 16 || bitsPerPixel == 32); }
    // Start of pixel row y (only for DIB sections).
    void* Row(int y) const
    {
        return static_cast<uint8_t*>(bits) +
               static_cast<ptrdiff_t>(y) * stride * (bitsPerPixel / 8);
    }

private:
    // A section of the pool (DibPool), with the size it was taken for.
    bool pooled_ = false;
    int pooledWidth_ = 0;
    int pooledHeight_ = 0;
    int pooledBitsPerPixel_ = 0;

    // Writes a pixel value over [x, x + count) of row y, honouring the current region.
    void FillRun(int y, int x, int count, uint32_t value);
    // Darkens or tints [x, x + w) × [y, y + h), with `inset` giving the per-row margin.
    void ShadeArea(const TintTable* table, int x, int y, int w, int h, float tl, float tr,
                   float bl, float br, int radius);
    void ShadeOccluded(const OcclusionMap& map, const TintTable* table, int owner, int x, int y,
                       int w, int h, float tl, float tr, float bl, float br);
};

// The depth of the screen (bits per pixel of the desktop window's DC).
int ScreenBitsPerPixel();
