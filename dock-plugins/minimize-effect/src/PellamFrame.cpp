// Frame creation and scaled drawing of the default minimize effect (see PellamFrame.h).
#include "PellamFrame.h"

#include "PellamPixels.h"

#include <cstdlib>
#include <new>

namespace pellam {

Gdiplus::Bitmap* CreateFrame(int width, int height) {
    // The wrapper's operator new returns null instead of throwing, so the object is
    // allocated and constructed in two steps rather than constructed on a null pointer.
    void* memory = Gdiplus::Bitmap::operator new(sizeof(Gdiplus::Bitmap));
    if (memory == nullptr)
        return nullptr;
    return ::new (memory) Gdiplus::Bitmap(std::abs(width), std::abs(height), PixelFormat32bppARGB);
}

void DrawScaledFrame(Gdiplus::Bitmap& frame, Gdiplus::Image* snapshot, std::vector<uint32_t>& converted) {
    if (snapshot == nullptr)
        return;
    // A frame without an image reports 0 x 0; its last status is left for the host to read.
    const INT frameWidth = static_cast<INT>(frame.GetWidth());
    const INT frameHeight = static_cast<INT>(frame.GetHeight());
    if (frameWidth == 0 || frameHeight == 0)
        return;
    {
        SnapshotPixels pixels(snapshot, converted);
        Gdiplus::Rect whole(0, 0, frameWidth, frameHeight);
        Gdiplus::BitmapData data{};
        if (pixels.Usable() &&
            frame.LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
            ScaleBilinear(pixels.View(), static_cast<uint32_t*>(data.Scan0), frameWidth, frameHeight, data.Stride);
            frame.UnlockBits(&data);
            return;
        }
    }
    Gdiplus::Graphics graphics(&frame);
    if (graphics.GetLastStatus() != Gdiplus::Ok)
        return;
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeLowQuality);
    const INT snapshotWidth = static_cast<INT>(snapshot->GetWidth());
    const INT snapshotHeight = static_cast<INT>(snapshot->GetHeight());
    graphics.DrawImage(snapshot, Gdiplus::Rect(0, 0, frameWidth, frameHeight), 0, 0, snapshotWidth,
                       snapshotHeight, Gdiplus::UnitPixel, nullptr);
}

}  // namespace pellam
