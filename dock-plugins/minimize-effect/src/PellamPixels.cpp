// Snapshot pixels and bilinear scaling of the default minimize effect (see PellamPixels.h).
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

// Two 8-bit channels side by side (bits 0-7 and 16-23) blended by weight/255 of the second
// and divided by 255 exactly, both at once: every partial sum stays below 65536, so the
// two halves never carry into each other.
inline uint32_t BlendPair(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t sum = a * (255 - weight) + b * weight;
    return ((sum + 0x00010001u + ((sum >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Blends two opaque colours by weight/255 of the second; the result is opaque.
inline uint32_t BlendOpaque(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t redBlue = BlendPair(a & 0x00FF00FFu, b & 0x00FF00FFu, weight);
    const uint32_t green = BlendPair((a >> 8) & 0xFFu, (b >> 8) & 0xFFu, weight);
    return 0xFF000000u | redBlue | green << 8;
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

SnapshotPixels::SnapshotPixels(Gdiplus::Image* snapshot, std::vector<uint32_t>& converted) {
    if (snapshot == nullptr || snapshot->GetType() != Gdiplus::ImageTypeBitmap)
        return;
    auto* bitmap = static_cast<Gdiplus::Bitmap*>(snapshot);
    const int width = static_cast<int>(bitmap->GetWidth());
    const int height = static_cast<int>(bitmap->GetHeight());
    if (width <= 0 || height <= 0)
        return;
    Gdiplus::Rect whole(0, 0, width, height);
    const Gdiplus::PixelFormat format = bitmap->GetPixelFormat();
    if (format == PixelFormat32bppARGB || format == PixelFormat32bppRGB) {
        // Read in place: no copy and no conversion.
        auto* data = new Gdiplus::BitmapData{};
        if (bitmap->LockBits(&whole, Gdiplus::ImageLockModeRead, format, data) != Gdiplus::Ok) {
            delete data;
            return;
        }
        locked = bitmap;
        lockData = data;
        view = PixelView{width, height, data->Stride, data->Scan0, format == PixelFormat32bppRGB};
        return;
    }
    // Any other format is converted by GDI+ once, straight into the caller's buffer.
    if (converted.size() != static_cast<size_t>(width) * height) {
        converted.assign(static_cast<size_t>(width) * height, 0);
        Gdiplus::BitmapData data{};
        data.Width = static_cast<UINT>(width);
        data.Height = static_cast<UINT>(height);
        data.Stride = width * 4;
        data.PixelFormat = PixelFormat32bppARGB;
        data.Scan0 = converted.data();
        if (bitmap->LockBits(&whole, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                             PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
            converted.clear();
            return;
        }
        bitmap->UnlockBits(&data);
    }
    view = PixelView{width, height, width * 4, converted.data(), false};
}

SnapshotPixels::~SnapshotPixels() {
    if (locked != nullptr) {
        auto* data = static_cast<Gdiplus::BitmapData*>(lockData);
        locked->UnlockBits(data);
        delete data;
    }
}

void ScaleBilinear(const PixelView& source, uint32_t* destination, int dstWidth, int dstHeight, int dstStride) {
    if (source.first == nullptr || source.width <= 0 || source.height <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return;
    const uint32_t opaque = source.opaque ? 0xFF000000u : 0;
    auto sourceRow = [&](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const char*>(source.first) +
                                                 static_cast<ptrdiff_t>(y) * source.stride);
    };
    auto row = [&](int y) {
        return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(destination) + static_cast<ptrdiff_t>(y) * dstStride);
    };
    if (dstWidth == source.width && dstHeight == source.height) {
        for (int y = 0; y < dstHeight; ++y) {
            const uint32_t* from = sourceRow(y);
            uint32_t* to = row(y);
            for (int x = 0; x < dstWidth; ++x)
                to[x] = from[x] | opaque;
        }
        return;
    }
    const Taps columns = AxisTaps(source.width, dstWidth);
    const Taps rows = AxisTaps(source.height, dstHeight);
    // A tap past the last pixel reads as transparent.
    auto sample = [&](int x, int y) -> uint32_t {
        return x < source.width && y < source.height ? sourceRow(y)[x] | opaque : 0;
    };
    for (int y = 0; y < dstHeight; ++y) {
        uint32_t* out = row(y);
        const int top = rows.first[y];
        const bool twoRows = rows.between[y];
        const uint32_t rowWeight = rows.weight[y];
        const uint32_t* upper = sourceRow(top);
        const bool lowerInside = top + 1 < source.height;
        const uint32_t* lower = lowerInside ? sourceRow(top + 1) : nullptr;
        for (int x = 0; x < dstWidth; ++x) {
            const int left = columns.first[x];
            if (!columns.between[x] && !twoRows) {
                out[x] = upper[left] | opaque;
                continue;
            }
            const uint32_t weight = columns.weight[x];
            if (lowerInside && left + 1 < source.width) {
                const uint32_t topLeft = upper[left] | opaque, topRight = upper[left + 1] | opaque;
                const uint32_t bottomLeft = lower[left] | opaque, bottomRight = lower[left + 1] | opaque;
                if ((topLeft & topRight & bottomLeft & bottomRight) >> 24 == 0xFF) {
                    out[x] = BlendOpaque(BlendOpaque(topLeft, topRight, weight),
                                         BlendOpaque(bottomLeft, bottomRight, weight), rowWeight);
                    continue;
                }
                out[x] = Blend(Blend(topLeft, topRight, weight), Blend(bottomLeft, bottomRight, weight), rowWeight);
                continue;
            }
            const uint32_t topColour = Blend(upper[left] | opaque, sample(left + 1, top), weight);
            const uint32_t bottomColour = Blend(sample(left, top + 1), sample(left + 1, top + 1), weight);
            out[x] = Blend(topColour, bottomColour, rowWeight);
        }
    }
}

}  // namespace pellam
