// Pictures made by the image and theme tests and the benchmark: PNG files, pixel reads, and
// icons built from bits whose alpha and mask the tests know.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cwchar>
#include <string>
#include <vector>

#include "PngFile.h"

using suite::test::SavePng;

inline Gdiplus::ARGB PixelAt(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color colour;
    bitmap->GetPixel(x, y, &colour);
    return colour.GetValue();
}

// A 1-bit mask, 0 (opaque) in the left half when asked, else all 1 (transparent).
inline HBITMAP MaskBitmap(int size, bool leftHalfOpaque)
{
    const int rowBytes = ((size + 15) / 16) * 2;
    std::vector<BYTE> bits(static_cast<size_t>(rowBytes) * size, 0xFF);
    if (leftHalfOpaque) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size / 2; ++x)
                bits[static_cast<size_t>(y) * rowBytes + x / 8] &=
                    static_cast<BYTE>(~(0x80 >> (x % 8)));
        }
    }
    return CreateBitmap(size, size, 1, 1, bits.data());
}

// A 32-bit icon with real alpha: leftPixel in the left half, rightPixel in the right half.
inline HICON AlphaIcon(int size, DWORD leftPixel, DWORD rightPixel)
{
    BITMAPV5HEADER header = {};
    header.bV5Size = sizeof(header);
    header.bV5Width = size;
    header.bV5Height = -size;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            pixels[y * size + x] = x < size / 2 ? leftPixel : rightPixel;
    }
    HBITMAP mask = MaskBitmap(size, false);
    ICONINFO info = {TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}
