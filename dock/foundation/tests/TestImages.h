// Writes small PNG files for the image tests (GDI+ must be running).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>
#include <vector>

namespace testimages {

inline bool PngEncoder(CLSID& clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, encoders);
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(encoders[i].MimeType) == L"image/png") {
            clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

// A PNG of one colour.
inline bool WriteSolidPng(const std::wstring& path, int width, int height, Gdiplus::Color color)
{
    CLSID png;
    if (!PngEncoder(png))
        return false;
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(color);
    }
    return bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

// A PNG whose pixel (x, y) has red 2x and green 5y, so that a sampled pixel tells where it
// came from (width up to 128, height up to 51).
inline bool WriteGradientPng(const std::wstring& path, int width, int height)
{
    CLSID png;
    if (!PngEncoder(png))
        return false;
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(255, static_cast<BYTE>(2 * x), static_cast<BYTE>(5 * y), 0));
    }
    return bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

} // namespace testimages
