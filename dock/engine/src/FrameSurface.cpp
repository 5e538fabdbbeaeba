/*
 * Keeps a 32-bit pixel buffer that GDI can draw on through a memory DC and code can write directly
 * through bits. Resize builds the bitmap and its DC, Release takes both down, and the other
 * methods work on the pixels in between. Without a bitmap the width and height are zero, which
 * leaves Clear and Fill with nothing to do.
 */
#include "engine/FrameSurface.h"

#include <algorithm>
#include <cstring>

namespace tolvane {

FrameSurface::~FrameSurface() { Release(); }

void FrameSurface::Release()
{
    // A bitmap cannot be deleted while it is selected into a DC, so the previous one goes back
    // first.
    if (dc && previous)
        SelectObject(dc, previous);
    if (bitmap)
        DeleteObject(bitmap);
    if (dc)
        DeleteDC(dc);
    dc = nullptr;
    bitmap = nullptr;
    previous = nullptr;
    bits = nullptr;
    width = height = 0;
}

bool FrameSurface::Resize(int newWidth, int newHeight)
{
    // An unchanged size keeps the bitmap and its pixels; any other size discards them, even if the
    // new bitmap then fails.
    if (bits && newWidth == width && newHeight == height)
        return true;
    Release();
    if (newWidth <= 0 || newHeight <= 0)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = newWidth;
    info.bmiHeader.biHeight = -newHeight; // top-down: row 0 is the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    if (!bitmap || !dc || !pixels) {
        Release();
        return false;
    }
    previous = SelectObject(dc, bitmap);
    bits = static_cast<uint32_t*>(pixels);
    width = newWidth;
    height = newHeight;
    return true;
}

void FrameSurface::Clear()
{
    if (bits)
        std::memset(bits, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

void FrameSurface::Fill(const RECT& rect, uint32_t value)
{
    const int left = std::max(0, static_cast<int>(rect.left));
    const int top = std::max(0, static_cast<int>(rect.top));
    const int right = std::min(width, static_cast<int>(rect.right));
    const int bottom = std::min(height, static_cast<int>(rect.bottom));
    for (int y = top; y < bottom; ++y)
        std::fill(bits + static_cast<ptrdiff_t>(y) * width + left, bits + static_cast<ptrdiff_t>(y) * width + right,
                  value);
}

RECT FrameSurface::DifferenceFrom(const FrameSurface& other) const
{
    // Surfaces that cannot be compared count as changed over the whole of this one.
    if (other.width != width || other.height != height || !other.bits || !bits)
        return RECT{0, 0, width, height};
    int left = width, right = 0, top = height, bottom = 0;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint32_t* mine = bits + static_cast<ptrdiff_t>(y) * width;
        const uint32_t* theirs = other.bits + static_cast<ptrdiff_t>(y) * width;
        if (std::memcmp(mine, theirs, rowBytes) == 0)
            continue;
        int first = 0;
        // Needs no bound, because memcmp has already shown that some pixel in this row differs.
        while (mine[first] == theirs[first])
            ++first;
        int last = width - 1;
        while (mine[last] == theirs[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (bottom == 0)
        return RECT{0, 0, 0, 0};
    // Right and bottom are exclusive: a single changed pixel at x 5, y 3 gives {5, 3, 6, 4}.
    return RECT{left, top, right, bottom};
}

} // namespace tolvane
