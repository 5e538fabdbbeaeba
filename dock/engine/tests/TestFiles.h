// Files for the engine's tests: a temporary folder removed with everything in it, solid PNG
// pictures and pixel probes.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "PngFile.h"
#include "TempFolder.h"

namespace tolvane::test {

// The path with every '/' turned into '\\', as the system spells paths it hands out.
inline std::wstring Backslashed(std::wstring path)
{
    for (auto& ch : path)
        if (ch == L'/')
            ch = L'\\';
    return path;
}

// A temporary folder of the test's own (test-support/TempFolder.h), spelt with '/' as the
// dock spells the folders it is given.
class TempFolder {
public:
    explicit TempFolder(const std::wstring& name = L"engine-test") : folder(name), path(folder.Path())
    {
        for (auto& ch : path)
            if (ch == L'\\')
                ch = L'/';
    }

    // The folder with '/' separators and no trailing separator.
    const std::wstring& Path() const { return path; }
    std::wstring operator/(const std::wstring& name) const { return path + L"/" + name; }

    void MakeFolder(const std::wstring& name) const { CreateDirectoryW((*this / name).c_str(), nullptr); }
    void WriteText(const std::wstring& name, const char* text) const { suite::test::WriteBytes(*this / name, text); }

private:
    const suite::test::TempFolder folder;
    std::wstring path;
};

inline Gdiplus::Bitmap* SolidBitmap(int width, int height, Gdiplus::Color colour)
{
    auto* bitmap = new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(bitmap);
    graphics.Clear(colour);
    return bitmap;
}

using suite::test::SavePng;

inline void SaveSolidPng(const std::wstring& path, int width, int height, Gdiplus::Color colour)
{
    std::unique_ptr<Gdiplus::Bitmap> bitmap(SolidBitmap(width, height, colour));
    SavePng(*bitmap, path);
}

// The pixel's colour as 0xAARRGGBB.
inline Gdiplus::ARGB PixelAt(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color colour;
    bitmap.GetPixel(x, y, &colour);
    return colour.GetValue();
}

// Colours compared with a tolerance, for resampled pictures.
inline bool Near(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance = 12)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > tolerance || e - a > tolerance)
            return false;
    }
    return true;
}

} // namespace tolvane::test
