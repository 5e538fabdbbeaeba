// Direct pixel access for the tests of the software blitter.
#pragma once

#include "DibBitmap.h"

#include <cstdint>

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
