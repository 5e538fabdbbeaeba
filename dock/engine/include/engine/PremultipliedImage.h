// A picture as the dock's frame composes it without GDI+: 32-bit pixels, premultiplied alpha,
// in the byte order of a 32-bit DIB (0xAARRGGBB), rows top-down. The dock keeps its panel and
// its item pictures in this form at the size they were last painted at, so that a frame is a
// few plain blends instead of a scaled GDI+ draw per picture.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <vector>

namespace tolvane {

// Where a picture is composed: a block of pixels of the same kind.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // in pixels
};

class PremultipliedImage {
public:
    PremultipliedImage() = default;
    PremultipliedImage(int width, int height);

    // The bitmap's pixels converted by GDI+ (empty for a null or unreadable bitmap).
    static PremultipliedImage FromBitmap(Gdiplus::Bitmap* bitmap);

    // The picture scaled to width x height as GDI+ scales with bilinear interpolation: each
    // target pixel (x, y) samples the source at (x * source width / width, y * source height
    // / height) between its four neighbours, premultiplied, with transparency beyond the
    // source's edges (or, with `clampEdges`, its own edge pixels there).
    PremultipliedImage ScaledBilinear(int width, int height, bool clampEdges = false) const;
    // The same for the part (x, y, partWidth, partHeight), which must lie inside the picture:
    // sampled in place, so the cost goes with the target's size, not the picture's.
    PremultipliedImage ScaledPartBilinear(int x, int y, int partWidth, int partHeight, int width, int height,
                                          bool clampEdges = false) const;
    // The part (x, y, width, height), which must lie inside the picture.
    PremultipliedImage Cropped(int x, int y, int width, int height) const;

    // The smallest part that holds every pixel that is not fully transparent; `offsetX` and
    // `offsetY` grow by where that part began.
    PremultipliedImage Trimmed(int& offsetX, int& offsetY) const;

    // Composes the picture over the target with its top-left corner at (x, y), clipped to the
    // target: target = picture + target * (255 - picture alpha) / 255, rounded as GDI does.
    void BlendOnto(const PixelTarget& target, int x, int y) const;

    bool Empty() const { return width <= 0 || height <= 0; }
    int Width() const { return width; }
    int Height() const { return height; }
    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    PixelTarget AsTarget();

private:
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// One premultiplied pixel over another: source + destination * (255 - source alpha) / 255.
inline uint32_t BlendPixel(uint32_t destination, uint32_t source)
{
    const uint32_t inverse = 255 - (source >> 24);
    // Two channels at a time; x / 255 rounded is (x + 128 + ((x + 128) >> 8)) >> 8 exactly.
    uint32_t redBlue = (destination & 0x00FF00FFu) * inverse + 0x00800080u;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t alphaGreen = ((destination >> 8) & 0x00FF00FFu) * inverse + 0x00800080u;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return source + (redBlue | alphaGreen);
}

} // namespace tolvane
