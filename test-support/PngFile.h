// Saving a GDI+ bitmap as a PNG file, for tests that make picture files for the programs to
// load or keep what they drew for a person to look at. The test program links gdiplus.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cwchar>
#include <string>
#include <vector>

namespace suite::test {

// Whether the bitmap was saved at `path` as a PNG file.
inline bool SavePng(Gdiplus::Bitmap& bitmap, const std::wstring& path)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, encoders);
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(encoders[i].MimeType, L"image/png") == 0)
            return bitmap.Save(path.c_str(), &encoders[i].Clsid, nullptr) == Gdiplus::Ok;
    }
    return false;
}

} // namespace suite::test
