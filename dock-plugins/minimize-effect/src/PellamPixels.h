// The snapshot's pixels and their bilinear scaling into a frame. Letting GDI+ resample the
// snapshot costs many times a frame; this does the same sampling directly on the pixels,
// read in place where the snapshot's format allows.
#pragma once

#include <cstdint>
#include <vector>

namespace Gdiplus {
class Bitmap;
class Image;
}

namespace pellam {

// Source pixels to scale: 32-bit ARGB (not premultiplied) rows `stride` bytes apart. An
// opaque source is 32-bit RGB whose top byte means nothing: every pixel counts as opaque.
struct PixelView {
    int width = 0;
    int height = 0;
    int stride = 0;
    const void* first = nullptr;
    bool opaque = false;
};

// The snapshot's pixels while a step uses them: read in place from a bitmap in 32-bit ARGB
// or RGB (locked until the end of the scope), otherwise converted once per animation into
// `converted`, which the caller keeps for the next steps.
class SnapshotPixels {
public:
    SnapshotPixels(Gdiplus::Image* snapshot, std::vector<uint32_t>& converted);
    ~SnapshotPixels();
    SnapshotPixels(const SnapshotPixels&) = delete;
    SnapshotPixels& operator=(const SnapshotPixels&) = delete;

    // False when the snapshot is not a bitmap or cannot be read.
    bool Usable() const { return view.first != nullptr; }
    const PixelView& View() const { return view; }

private:
    Gdiplus::Bitmap* locked = nullptr;
    void* lockData = nullptr;  // the GDI+ lock record, kept for the unlock
    PixelView view;
};

// Scales the whole source into the whole destination (dstWidth x dstHeight pixels, rows
// `dstStride` bytes apart) the way a low-quality GDI+ draw samples it: destination pixel
// (x, y) is the bilinear blend around the source point (x * sw / dw, y * sh / dh), with
// colours weighted by their alpha and the area outside the source transparent.
void ScaleBilinear(const PixelView& source, uint32_t* destination, int dstWidth, int dstHeight, int dstStride);

}  // namespace pellam
