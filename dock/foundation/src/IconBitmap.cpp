// Icon to bitmap: the bit copy for 32-bit screens and the GDI+ conversion for others.
#include "foundation/IconBitmap.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "GdiHandles.h"
#include "foundation/BitmapScale.h"

namespace {

int RealScreenDepth()
{
    HDC screen = GetDC(nullptr);
    int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return depth;
}

// HiconToBitmap asks for the depth through this pointer, so SetScreenDepthSource can select either
// conversion whatever the real screen is.
ScreenDepthSource screenDepth = &RealScreenDepth;

// The bitmap's pixels as 32-bit values, rows top-down, at the bitmap's real size.
bool ReadPixels(HBITMAP bitmap, std::vector<DWORD>& pixels, int& width, int& height)
{
    BITMAP info = {};
    if (GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 ||
        info.bmHeight <= 0)
        return false;
    width = info.bmWidth;
    height = info.bmHeight;
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(header.bmiHeader);
    header.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows, so that pixel (x, y) is at index y * width + x.
    header.bmiHeader.biHeight = -height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    HDC screen = GetDC(nullptr);
    int lines = GetDIBits(screen, bitmap, 0, height, pixels.data(), &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A partial read counts as a failure.
    return lines == height;
}

// Copies the icon's colour bits (alpha kept) into a bitmap of twice the hot spot, and
// makes opaque the pixels that the mask shows and that carry no alpha of their own.
Gdiplus::Bitmap* CopyIconBits(const ICONINFO& icon, int defaultWidth, int defaultHeight)
{
    // Windows puts an icon's hot spot at its centre, so twice the hot spot is the icon's size: 16
    // gives 32. The defaults serve only where the hot spot is zero.
    int width = static_cast<int>(icon.xHotspot) * 2;
    int height = static_cast<int>(icon.yHotspot) * 2;
    if (width == 0)
        width = defaultWidth;
    if (height == 0)
        height = defaultHeight;

    std::vector<DWORD> colour, mask;
    int colourWidth = 0, colourHeight = 0, maskWidth = 0, maskHeight = 0;
    if (!ReadPixels(icon.hbmColor, colour, colourWidth, colourHeight))
        return nullptr;
    // The mask is optional: without it the colour bits are copied with the alpha they have.
    const bool hasMask = icon.hbmMask != nullptr &&
                         ReadPixels(icon.hbmMask, mask, maskWidth, maskHeight);

    std::unique_ptr<Gdiplus::Bitmap> bitmap =
        NewCheckedBitmap(width, height, PixelFormat32bppARGB);
    if (bitmap == nullptr)
        return nullptr;
    Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData data = {};
    if (bitmap->LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) !=
        Gdiplus::Ok)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(data.Scan0) +
                                              static_cast<INT_PTR>(y) * data.Stride);
        for (int x = 0; x < width; ++x) {
            DWORD pixel = 0;
            // The target may be larger than the colour bitmap; pixels beyond it stay transparent.
            if (x < colourWidth && y < colourHeight) {
                pixel = colour[static_cast<size_t>(y) * colourWidth + x];
                // Black in the mask means that the icon covers the pixel, white that the screen
                // shows through. The mask is read as 32-bit values too, so one colour byte is
                // enough to tell them apart.
                const bool maskOpaque =
                    hasMask && x < maskWidth && y < maskHeight &&
                    (mask[static_cast<size_t>(y) * maskWidth + x] & 0xFF) == 0;
                // Icons without an alpha channel have zero alpha throughout and would be
                // invisible: 0x00112233 becomes 0xFF112233, while 0x80112233 keeps its own alpha.
                if (maskOpaque && (pixel >> 24) == 0)
                    pixel |= 0xFF000000;
            }
            row[x] = pixel;
        }
    }
    bitmap->UnlockBits(&data);
    return bitmap.release();
}

// Redraws GDI+'s conversion into a new bitmap, so that the result is 32-bit ARGB like that of
// CopyIconBits.
Gdiplus::Bitmap* DrawIconWithGdiplus(HICON icon)
{
    std::unique_ptr<Gdiplus::Bitmap> converted(Gdiplus::Bitmap::FromHICON(icon));
    if (converted == nullptr || converted->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    const int width = static_cast<int>(converted->GetWidth());
    const int height = static_cast<int>(converted->GetHeight());
    std::unique_ptr<Gdiplus::Bitmap> bitmap =
        NewCheckedBitmap(width, height, PixelFormat32bppARGB);
    if (bitmap == nullptr)
        return nullptr;
    Gdiplus::Graphics graphics(bitmap.get());
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    if (graphics.DrawImage(converted.get(), 0, 0, width, height) != Gdiplus::Ok)
        return nullptr;
    return bitmap.release();
}

} // namespace

// Returns the previous source so that the caller can restore it; null selects the real screen
// again. The pointer is changed without a lock, so this must not run alongside HiconToBitmap.
ScreenDepthSource SetScreenDepthSource(ScreenDepthSource source)
{
    ScreenDepthSource previous = screenDepth;
    screenDepth = source != nullptr ? source : &RealScreenDepth;
    return previous;
}

// The icon stays with the caller, who also owns the returned bitmap. The default sizes matter only
// when the bits are copied; the GDI+ conversion keeps its own size.
Gdiplus::Bitmap* HiconToBitmap(HICON icon, int defaultWidth, int defaultHeight)
{
    if (icon == nullptr)
        return nullptr;
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info))
        return nullptr;
    // GetIconInfo creates both bitmaps for the caller, so they are owned here and deleted on every
    // return path.
    GdiObjectHandle<HBITMAP> colour(info.hbmColor);
    GdiObjectHandle<HBITMAP> mask(info.hbmMask);
    // A monochrome icon has no colour bitmap: GDI+ converts it.
    if (screenDepth() == 32 && info.hbmColor != nullptr)
        return CopyIconBits(info, defaultWidth, defaultHeight);
    return DrawIconWithGdiplus(icon);
}
