// Small PNG files for the theme tests (GDI+ must be running): one colour, or a pattern whose
// pixels tell their own position.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "shell/TestImages.h"

namespace testimages {

// A PNG of one colour.
inline bool WriteSolidPng(const std::wstring& path, int width, int height, Gdiplus::Color color)
{
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(color);
    }
    return SavePng(bitmap, path);
}

// A PNG whose pixel (x, y) has red 2x and green 5y, so that a sampled pixel tells where it
// came from (width up to 128, height up to 51).
inline bool WriteGradientPng(const std::wstring& path, int width, int height)
{
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(255, static_cast<BYTE>(2 * x), static_cast<BYTE>(5 * y), 0));
    }
    return SavePng(bitmap, path);
}

} // namespace testimages
