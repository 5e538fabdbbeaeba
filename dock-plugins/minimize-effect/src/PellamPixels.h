// The snapshot's pixels, read once per animation, and their bilinear scaling into a frame.
// Reading the snapshot through GDI+ and letting GDI+ resample it costs many times a frame;
// this does the same sampling directly on the pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace Gdiplus {
class Image;
}

namespace pellam {

// 32-bit ARGB pixels (not premultiplied), rows top-down without padding.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// The snapshot as 32-bit ARGB; false (and empty) when it is not a bitmap or cannot be read.
bool ReadSnapshot(Gdiplus::Image* snapshot, Pixels& out);

// Scales the whole source into the whole destination (dstWidth x dstHeight pixels, rows
// `dstStride` bytes apart) the way a low-quality GDI+ draw samples it: destination pixel
// (x, y) is the bilinear blend around the source point (x * sw / dw, y * sh / dh), with
// colours weighted by their alpha and the area outside the source transparent.
void ScaleBilinear(const Pixels& source, uint32_t* destination, int dstWidth, int dstHeight, int dstStride);

}  // namespace pellam
