// Direct pixel access for the tests of the software blitter, and what the screen shows.
#pragma once

#include "DibBitmap.h"

#include <cstdint>
#include <initializer_list>

inline uint32_t& Pixel32(DibBitmap& bitmap, int x, int y)
{
    GdiFlush();
    return static_cast<uint32_t*>(bitmap.Row(y))[x];
}

inline uint16_t& Pixel16(DibBitmap& bitmap, int x, int y)
{
    GdiFlush();
    return static_cast<uint16_t*>(bitmap.Row(y))[x];
}

// The colour part of a 32-bit pixel, without the fourth byte.
inline uint32_t Rgb32(DibBitmap& bitmap, int x, int y)
{
    return Pixel32(bitmap, x, y) & 0x00FFFFFFu;
}

inline void Paint32(DibBitmap& bitmap, uint32_t value)
{
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.stride; ++x)
            Pixel32(bitmap, x, y) = value;
}

// What the screen shows in a rectangle (screen coordinates), as a 32-bit picture.
inline void ScreenPicture(DibBitmap& picture, const RECT& rect)
{
    picture.Resize(rect.right - rect.left, rect.bottom - rect.top, 32);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, picture.handle);
    BitBlt(memory, 0, 0, picture.width, picture.height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    GdiFlush();
}

// Whether two colours (0xRRGGBB) differ by at most `tolerance` in every channel.
inline bool NearColour(uint32_t a, uint32_t b, int tolerance = 24)
{
    for (int shift : {0, 8, 16})
    {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference > tolerance || difference < -tolerance)
            return false;
    }
    return true;
}

// The share of pixels of two 32-bit pictures of one size whose colours are near each other.
inline double NearShare(DibBitmap& a, DibBitmap& b)
{
    if (a.width != b.width || a.height != b.height || a.width <= 0 || a.height <= 0)
        return 0;
    GdiFlush();
    int similar = 0;
    for (int y = 0; y < a.height; ++y)
    {
        const auto* rowA = static_cast<const uint32_t*>(a.Row(y));
        const auto* rowB = static_cast<const uint32_t*>(b.Row(y));
        for (int x = 0; x < a.width; ++x)
            similar += NearColour(rowA[x] & 0xFFFFFFu, rowB[x] & 0xFFFFFFu);
    }
    return static_cast<double>(similar) / (static_cast<double>(a.width) * a.height);
}
