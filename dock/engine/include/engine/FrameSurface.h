// The pixels one dock frame is composed in: a top-down 32-bit DIB section selected into a
// memory device context, so that the same pixels can be written directly, drawn on with GDI+
// and handed to UpdateLayeredWindow. It is kept from frame to frame and made anew only when
// the frame's size changes.
#pragma once

#include <windows.h>

#include <cstdint>

#include "engine/PremultipliedImage.h"

namespace tolvane {

class FrameSurface {
public:
    FrameSurface() = default;
    ~FrameSurface();
    FrameSurface(const FrameSurface&) = delete;
    FrameSurface& operator=(const FrameSurface&) = delete;

    // Makes the surface width x height (its pixels undefined when it was made anew); false
    // when no surface of that size could be made.
    bool Resize(int width, int height);
    // Every pixel transparent (0).
    void Clear();
    // Every pixel of the rectangle (clipped to the surface) set to the value.
    void Fill(const RECT& rect, uint32_t value);

    // The smallest rectangle that holds every pixel that differs from the other surface's
    // (empty when they are the same); the whole surface when their sizes differ.
    RECT DifferenceFrom(const FrameSurface& other) const;

    HDC Dc() const { return dc; }
    int Width() const { return width; }
    int Height() const { return height; }
    uint32_t* Pixels() const { return bits; }
    PixelTarget AsTarget() const { return PixelTarget{bits, width, height, width}; }

private:
    void Release();

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
};

} // namespace tolvane
