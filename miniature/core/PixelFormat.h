// The two pixel formats of the software blitter: RGB555 in 16 bits and 0x00RRGGBB
// (bytes blue, green, red, fourth byte) in 32 bits.
#pragma once

#include <algorithm>
#include <cstdint>

inline uint32_t PackPixel(int bitsPerPixel, int r, int g, int b)
{
    r &= 0xFF;
    g &= 0xFF;
    b &= 0xFF;
    if (bitsPerPixel == 16)
        return static_cast<uint32_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    return static_cast<uint32_t>((r << 16) | (g << 8) | b);
}

// Writes `value` over pixels [a, b) of a row.
inline void FillPixels(void* row, int bitsPerPixel, int a, int b, uint32_t value)
{
    if (a >= b)
        return;
    if (bitsPerPixel == 16)
        std::fill(static_cast<uint16_t*>(row) + a, static_cast<uint16_t*>(row) + b,
                  static_cast<uint16_t>(value));
    else
        std::fill(static_cast<uint32_t*>(row) + a, static_cast<uint32_t*>(row) + b, value);
}
