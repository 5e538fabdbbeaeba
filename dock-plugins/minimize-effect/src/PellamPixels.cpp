// Snapshot reading and bilinear scaling of the default minimize effect (see PellamPixels.h).
#include "PellamPixels.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstring>

namespace pellam {

namespace {

// One axis of the scaling: for each destination index, the first of the two source indexes
// around the sample point, whether a second one is used, and its weight 0..255.
struct Taps {
    std::vector<int> first;
    std::vector<uint8_t> weight;
    std::vector<uint8_t> between;  // the point lies between two indexes
};

Taps AxisTaps(int sourceLength, int destinationLength) {
    Taps taps;
    taps.first.resize(destinationLength);
    taps.weight.resize(destinationLength);
    taps.between.resize(destinationLength);
    for (int i = 0; i < destinationLength; ++i) {
        // The point i * source / destination in 16.16 fixed point, exact to the last bit.
        const int64_t point = (static_cast<int64_t>(i) * sourceLength << 16) / destinationLength;
        const int fraction = static_cast<int>(point & 0xFFFF);
        taps.first[i] = static_cast<int>(point >> 16);
        taps.between[i] = fraction != 0;
        taps.weight[i] = static_cast<uint8_t>((fraction * 255 + 0x8000) >> 16);
    }
    return taps;
}

// v / 255 for 0 <= v <= 255 * 255, without a division.
inline uint32_t Div255(uint32_t v) {
    return (v + 1 + (v >> 8)) >> 8;
}

// Blends two opaque colours by weight/255 of the second; the result is opaque.
inline uint32_t BlendOpaque(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 255 - weight;
    const uint32_t red = Div255(((a >> 16) & 0xFF) * keep + ((b >> 16) & 0xFF) * weight);
    const uint32_t green = Div255(((a >> 8) & 0xFF) * keep + ((b >> 8) & 0xFF) * weight);
    const uint32_t blue = Div255((a & 0xFF) * keep + (b & 0xFF) * weight);
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// Blends two colours of any alpha by weight/255 of the second, each colour counting by
// its alpha; fully transparent when too little alpha is left.
inline uint32_t BlendAny(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t aWeight = (a >> 24) * (weight ^ 0xFF);
    const uint32_t bWeight = (b >> 24) * weight;
    const uint32_t total = aWeight + bWeight;
    if (total < 0xFF)
        return 0;
    const auto channel = [&](int shift) {
        return (((a >> shift) & 0xFF) * aWeight + ((b >> shift) & 0xFF) * bWeight) / total;
    };
    return (total / 0xFF) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
    return (a & b) >> 24 == 0xFF ? BlendOpaque(a, b, weight) : BlendAny(a, b, weight);
}

}  // namespace

bool ReadSnapshot(Gdiplus::Image* snapshot, Pixels& out) {
    out = Pixels{};
    if (snapshot == nullptr || snapshot->GetType() != Gdiplus::ImageTypeBitmap)
        return false;
    auto* bitmap = static_cast<Gdiplus::Bitmap*>(snapshot);
    const int width = static_cast<int>(bitmap->GetWidth());
    const int height = static_cast<int>(bitmap->GetHeight());
    if (width <= 0 || height <= 0)
        return false;
    out.argb.resize(static_cast<size_t>(width) * height);
    // GDI+ converts whatever the snapshot holds straight into our buffer.
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = out.argb.data();
    Gdiplus::Rect whole(0, 0, width, height);
    if (bitmap->LockBits(&whole, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                         PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
        out = Pixels{};
        return false;
    }
    bitmap->UnlockBits(&data);
    out.width = width;
    out.height = height;
    return true;
}

void ScaleBilinear(const Pixels& source, uint32_t* destination, int dstWidth, int dstHeight, int dstStride) {
    if (source.width <= 0 || source.height <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return;
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(destination) + y * dstStride); };
    if (dstWidth == source.width && dstHeight == source.height) {
        for (int y = 0; y < dstHeight; ++y)
            std::memcpy(row(y), &source.argb[static_cast<size_t>(y) * source.width], dstWidth * 4u);
        return;
    }
    const Taps columns = AxisTaps(source.width, dstWidth);
    const Taps rows = AxisTaps(source.height, dstHeight);
    // A tap past the last pixel reads as transparent.
    auto sample = [&](int x, int y) -> uint32_t {
        return x < source.width && y < source.height ? source.argb[static_cast<size_t>(y) * source.width + x] : 0;
    };
    for (int y = 0; y < dstHeight; ++y) {
        uint32_t* out = row(y);
        const int top = rows.first[y];
        const bool twoRows = rows.between[y];
        const uint32_t rowWeight = rows.weight[y];
        const uint32_t* upper = &source.argb[static_cast<size_t>(top) * source.width];
        const bool lowerInside = top + 1 < source.height;
        const uint32_t* lower = lowerInside ? upper + source.width : nullptr;
        for (int x = 0; x < dstWidth; ++x) {
            const int left = columns.first[x];
            if (!columns.between[x] && !twoRows) {
                out[x] = upper[left];
                continue;
            }
            const uint32_t weight = columns.weight[x];
            uint32_t topColour, bottomColour;
            if (left + 1 < source.width) {
                topColour = Blend(upper[left], upper[left + 1], weight);
                bottomColour = lowerInside ? Blend(lower[left], lower[left + 1], weight) : 0;
            } else {
                topColour = Blend(upper[left], sample(left + 1, top), weight);
                bottomColour = Blend(sample(left, top + 1), sample(left + 1, top + 1), weight);
            }
            out[x] = Blend(topColour, bottomColour, rowWeight);
        }
    }
}

}  // namespace pellam
