// What the screen shows, read through the screen's device context, and how two looks differ:
// for the end-to-end tests that compare the dock's pictures as the user sees them.
#pragma once

#include <windows.h>

#include <cstdio>
#include <vector>

#include "engine/FrameSurface.h"

namespace tolvane::test {

// What the screen shows in a rectangle (colours only).
inline std::vector<DWORD> ScreenPixels(const RECT& r)
{
    FrameSurface surface;
    if (!surface.Resize(r.right - r.left, r.bottom - r.top))
        return {};
    HDC screen = GetDC(nullptr);
    BitBlt(surface.Dc(), 0, 0, surface.Width(), surface.Height(), screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    std::vector<DWORD> pixels(surface.Pixels(),
                              surface.Pixels() + static_cast<size_t>(surface.Width()) * surface.Height());
    for (DWORD& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

// How many pixels differ (all when the sizes differ); the first is printed.
inline size_t Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    if (a.size() != b.size())
        return a.size() + b.size();
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && differing++ == 0)
            std::printf("first difference at pixel %u: %06lx against %06lx\n", static_cast<unsigned>(i),
                        static_cast<unsigned long>(a[i]), static_cast<unsigned long>(b[i]));
    return differing;
}

} // namespace tolvane::test
