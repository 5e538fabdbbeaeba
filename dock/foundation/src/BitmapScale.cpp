// Creating, copying, scaling and releasing GDI+ bitmaps.
#include "foundation/BitmapScale.h"

#include <climits>
#include <cstring>

namespace {

// The wrapper keeps its native handle private. An explicit instantiation may name a
// private member, so this template hands out a pointer to it through a friend function.
struct NativeImageTag {
    using Member = Gdiplus::GpImage* Gdiplus::Image::*;
    friend Member NativeImageMember(NativeImageTag);
};

template <typename Tag, typename Tag::Member member>
struct MemberAccess {
    friend typename Tag::Member NativeImageMember(Tag) { return member; }
};

template struct MemberAccess<NativeImageTag, &Gdiplus::Image::nativeImage>;

struct NativeImageAccess {
    static Gdiplus::GpImage* Of(Gdiplus::Image* image)
    {
        return image->*NativeImageMember(NativeImageTag());
    }
};

} // namespace

std::unique_ptr<Gdiplus::Bitmap> NewCheckedBitmap(int width, int height,
                                                  Gdiplus::PixelFormat format)
{
    // Rows of more than INT_MAX bytes cannot be addressed by GDI+'s stride.
    if (width <= 0 || height <= 0 || width > INT_MAX / 4)
        return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> bitmap(new Gdiplus::Bitmap(width, height, format));
    if (bitmap == nullptr || bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return bitmap;
}

std::unique_ptr<Gdiplus::Bitmap> CopyToArgbBitmap(Gdiplus::Bitmap& source)
{
    const int width = static_cast<int>(source.GetWidth());
    const int height = static_cast<int>(source.GetHeight());
    std::unique_ptr<Gdiplus::Bitmap> copy =
        NewCheckedBitmap(width, height, PixelFormat32bppARGB);
    if (copy == nullptr)
        return nullptr;
    Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData from = {};
    if (source.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &from) !=
        Gdiplus::Ok)
        return nullptr;
    Gdiplus::BitmapData to = {};
    bool copied = copy->LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB,
                                 &to) == Gdiplus::Ok;
    if (copied) {
        for (int y = 0; y < height; ++y) {
            memcpy(static_cast<BYTE*>(to.Scan0) + static_cast<INT_PTR>(y) * to.Stride,
                   static_cast<const BYTE*>(from.Scan0) + static_cast<INT_PTR>(y) * from.Stride,
                   static_cast<size_t>(width) * 4);
        }
        copy->UnlockBits(&to);
    }
    source.UnlockBits(&from);
    return copied ? std::move(copy) : nullptr;
}

bool ResizeBitmap(Gdiplus::Bitmap*& bitmap, Gdiplus::PixelFormat format, int width,
                  int height)
{
    if (bitmap == nullptr)
        return false;
    const int sourceWidth = static_cast<int>(bitmap->GetWidth());
    const int sourceHeight = static_cast<int>(bitmap->GetHeight());
    if (width == 0)
        width = sourceWidth;
    if (height == 0)
        height = sourceHeight;
    std::unique_ptr<Gdiplus::Bitmap> resized = NewCheckedBitmap(width, height, format);
    if (resized == nullptr)
        return false;
    {
        Gdiplus::Graphics graphics(resized.get());
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        if (graphics.DrawImage(bitmap, Gdiplus::Rect(0, 0, width, height), 0, 0, sourceWidth,
                               sourceHeight, Gdiplus::UnitPixel) != Gdiplus::Ok)
            return false;
    }
    delete bitmap;
    bitmap = resized.release();
    return true;
}

bool RescaleBitmap(Gdiplus::Bitmap*& bitmap, int width, int height)
{
    if (bitmap == nullptr)
        return false;
    if (static_cast<int>(bitmap->GetWidth()) == width &&
        static_cast<int>(bitmap->GetHeight()) == height)
        return true;
    return ResizeBitmap(bitmap, PixelFormat32bppARGB, width, height);
}

Gdiplus::GpImage* NativeImageOf(Gdiplus::Image* image)
{
    return image != nullptr ? NativeImageAccess::Of(image) : nullptr;
}

void ReleaseForeignBitmap(Gdiplus::Image* image)
{
    if (image == nullptr)
        return;
    Gdiplus::GpImage* native = NativeImageAccess::Of(image);
    if (native != nullptr)
        Gdiplus::DllExports::GdipDisposeImage(native);
    Gdiplus::DllExports::GdipFree(image);
}
