/*
 * Holds a picture as rows of 32-bit premultiplied pixels and scales, crops, trims and blends it. A
 * picture enters through FromBitmap or is drawn into through AsTarget; scaling, cropping and
 * trimming leave it unchanged and return a new one, and BlendOnto puts it on a target. Scaling
 * first works out the sample positions of columns and rows, then mixes up to four neighbours for
 * each pixel. Unusable sizes or rectangles give an empty image instead of an error.
 */
#include "engine/PremultipliedImage.h"

#include <algorithm>
#include <cstring>

namespace tolvane {

namespace {

// Interpolates two premultiplied pixels with a weight of 0..255 for the second, per channel
// (x * (255 - w) + y * w) / 255 rounded, two channels at a time.
inline uint32_t Mix(uint32_t first, uint32_t second, uint32_t weight)
{
    if (weight == 0)
        return first;
    const uint32_t keep = 255 - weight;
    // Each product sum is at most 255 * 255 + 128 = 65153, so it fits its 16 bits and never
    // carries into the other channel. Adding the high byte before the shift divides by 255: 0 and
    // 255 at weight 128 give 32640 + 128 = 32768, then 32896 >> 8 = 128.
    uint32_t redBlue = (first & 0x00FF00FFu) * keep + (second & 0x00FF00FFu) * weight + 0x00800080u;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t alphaGreen = ((first >> 8) & 0x00FF00FFu) * keep + ((second >> 8) & 0x00FF00FFu) * weight + 0x00800080u;
    // These two channels belong in the high bytes, so the mask replaces the shift back.
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

// Where each target column (or row) samples the source: the first neighbour, whether the
// second one lies inside the source, and the weight of the second one in 1/255.
struct Tap {
    int first;
    bool secondInside;
    uint32_t weight;
};

// Stretching 2 pixels to 4 samples at 0, 0.5, 1 and 1.5: first is 0, 0, 1, 1 and the weights are
// 0, 128, 0, 128. The last one has no second neighbour; without clampEdges it mixes with
// transparent and the edge fades, with clampEdges its weight becomes 0.
std::vector<Tap> Taps(int sourceLength, int targetLength, bool clampEdges)
{
    std::vector<Tap> taps(static_cast<size_t>(targetLength));
    for (int i = 0; i < targetLength; ++i) {
        const float at = static_cast<float>(i) * static_cast<float>(sourceLength) / static_cast<float>(targetLength);
        // Keeps the index inside the source even if the float division rounds up to sourceLength.
        const int first = std::min(static_cast<int>(at), sourceLength - 1);
        const float fraction = at - static_cast<float>(first);
        taps[static_cast<size_t>(i)] = Tap{first, first + 1 < sourceLength,
                                           static_cast<uint32_t>(fraction * 255.0f + 0.5f)};
        if (clampEdges && first + 1 >= sourceLength)
            taps[static_cast<size_t>(i)].weight = 0; // the edge pixel itself
    }
    return taps;
}

} // namespace

// Negative sizes become 0, and the pixels start fully transparent.
PremultipliedImage::PremultipliedImage(int width, int height)
    : width(std::max(width, 0)), height(std::max(height, 0)),
      pixels(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), 0u)
{
}

PremultipliedImage PremultipliedImage::FromBitmap(Gdiplus::Bitmap* bitmap)
{
    if (!bitmap)
        return {};
    const int w = static_cast<int>(bitmap->GetWidth());
    const int h = static_cast<int>(bitmap->GetHeight());
    if (w <= 0 || h <= 0)
        return {};
    PremultipliedImage image(w, h);
    Gdiplus::BitmapData data{};
    Gdiplus::Rect all(0, 0, w, h);
    // Asking for PARGB makes GDI+ deliver premultiplied pixels whatever the bitmap's own format.
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return {};
    // Copies row by row because Stride may exceed w * 4 or be negative.
    for (int y = 0; y < h; ++y)
        std::memcpy(image.Row(y), static_cast<const BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride,
                    static_cast<size_t>(w) * 4);
    bitmap->UnlockBits(&data);
    return image;
}

PremultipliedImage PremultipliedImage::ScaledBilinear(int targetWidth, int targetHeight, bool clampEdges) const
{
    return ScaledPartBilinear(0, 0, width, height, targetWidth, targetHeight, clampEdges);
}

// The samples are computed relative to the part, so pixels beside it never bleed in. A part that
// reaches outside the image is refused, not clipped.
PremultipliedImage PremultipliedImage::ScaledPartBilinear(int x, int y, int partWidth, int partHeight,
                                                          int targetWidth, int targetHeight, bool clampEdges) const
{
    if (Empty() || targetWidth <= 0 || targetHeight <= 0 || partWidth <= 0 || partHeight <= 0 || x < 0 || y < 0 ||
        x + partWidth > width || y + partHeight > height)
        return {};
    PremultipliedImage scaled(targetWidth, targetHeight);
    const std::vector<Tap> columns = Taps(partWidth, targetWidth, clampEdges);
    const std::vector<Tap> rows = Taps(partHeight, targetHeight, clampEdges);
    for (int ty = 0; ty < targetHeight; ++ty) {
        const Tap& row = rows[static_cast<size_t>(ty)];
        const uint32_t* upper = Row(y + row.first) + x;
        // Below the last row there is nothing to read; bottom then stays transparent.
        const uint32_t* lower = row.secondInside ? Row(y + row.first + 1) + x : nullptr;
        uint32_t* out = scaled.Row(ty);
        for (int tx = 0; tx < targetWidth; ++tx) {
            const Tap& column = columns[static_cast<size_t>(tx)];
            const int left = column.first;
            const uint32_t upperRight = column.secondInside ? upper[left + 1] : 0u;
            const uint32_t top = Mix(upper[left], upperRight, column.weight);
            uint32_t bottom = 0;
            if (lower)
                bottom = Mix(lower[left], column.secondInside ? lower[left + 1] : 0u, column.weight);
            out[tx] = Mix(top, bottom, row.weight);
        }
    }
    return scaled;
}

PremultipliedImage PremultipliedImage::Cropped(int x, int y, int partWidth, int partHeight) const
{
    if (partWidth <= 0 || partHeight <= 0 || x < 0 || y < 0 || x + partWidth > width || y + partHeight > height)
        return {};
    PremultipliedImage part(partWidth, partHeight);
    for (int row = 0; row < partHeight; ++row)
        std::memcpy(part.Row(row), Row(y + row) + x, static_cast<size_t>(partWidth) * 4);
    return part;
}

// Finds the smallest rectangle around the pixels whose alpha is not 0. The offsets are added to,
// not set, so callers must initialise them; they stay untouched when nothing is visible and the
// result is empty.
PremultipliedImage PremultipliedImage::Trimmed(int& offsetX, int& offsetY) const
{
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = Row(y);
        for (int x = 0; x < width; ++x) {
            if (row[x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    if (right < 0)
        return {};
    PremultipliedImage part(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        std::memcpy(part.Row(y - top), Row(y) + left, static_cast<size_t>(part.width) * 4);
    offsetX += left;
    offsetY += top;
    return part;
}

// Clips to the target first: at x = -3, a width of 10 on a target 5 wide draws columns 3 to 7 onto
// 0 to 4.
void PremultipliedImage::BlendOnto(const PixelTarget& target, int x, int y) const
{
    const int fromX = std::max(0, -x);
    const int fromY = std::max(0, -y);
    const int toX = std::min(width, target.width - x);
    const int toY = std::min(height, target.height - y);
    if (fromX >= toX || fromY >= toY || !target.pixels)
        return;
    for (int row = fromY; row < toY; ++row) {
        const uint32_t* source = Row(row);
        uint32_t* destination = target.pixels + static_cast<ptrdiff_t>(y + row) * target.stride + x;
        for (int column = fromX; column < toX; ++column) {
            const uint32_t s = source[column];
            // Opaque pixels replace the target and all-zero ones leave it alone, so the blend runs
            // just for the rest.
            const uint32_t alpha = s >> 24;
            if (alpha == 255)
                destination[column] = s;
            else if (s != 0)
                destination[column] = BlendPixel(destination[column], s);
        }
    }
}

// The target points into this image's own pixels, so it must not outlive them. Its stride counts
// pixels, not bytes.
PixelTarget PremultipliedImage::AsTarget()
{
    return PixelTarget{pixels.data(), width, height, width};
}

} // namespace tolvane
