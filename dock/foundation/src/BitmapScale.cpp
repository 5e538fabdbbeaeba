// Creating, copying, scaling and releasing GDI+ bitmaps.
#include "foundation/BitmapScale.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The wrapper keeps its native handle private. An explicit instantiation may name a
// private member, so this template hands out a pointer to it through a friend function.
struct NativeImageTag {
    using Member = Gdiplus::GpImage* Gdiplus::Image::*;
    // The definition comes from MemberAccess below. Being a friend, the function is found only by
    // argument-dependent lookup, so a call must pass a NativeImageTag.
    friend Member NativeImageMember(NativeImageTag);
};

template <typename Tag, typename Tag::Member member>
struct MemberAccess {
    friend typename Tag::Member NativeImageMember(Tag) { return member; }
};

// This instantiation gives NativeImageMember its body; without it the call in
// NativeImageAccess::Of would not link.
template struct MemberAccess<NativeImageTag, &Gdiplus::Image::nativeImage>;

struct NativeImageAccess {
    // The image is dereferenced without a check, so callers test for null first.
    static Gdiplus::GpImage* Of(Gdiplus::Image* image)
    {
        return image->*NativeImageMember(NativeImageTag());
    }
};

} // namespace

// The size limit assumes up to four bytes per pixel: INT_MAX / 4 allows widths up to 536870911.
// Null stands for every failure, so callers need no status check of their own.
std::unique_ptr<Gdiplus::Bitmap> NewCheckedBitmap(int width, int height,
                                                  Gdiplus::PixelFormat format)
{
    // Rows of more than INT_MAX bytes cannot be addressed by GDI+'s stride.
    if (width <= 0 || height <= 0 || width > INT_MAX / 4)
        return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> bitmap(new Gdiplus::Bitmap(width, height, format));
    // GDI+ constructors report failure through the status, so a non-null pointer alone does not
    // prove that the bitmap is usable.
    if (bitmap == nullptr || bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return bitmap;
}

// Copies the pixel values directly instead of drawing them, so no scaling or blending can change
// them. The result has its own memory and does not depend on the source's stream or file.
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
    // Asking for 32-bit ARGB makes GDI+ convert a source of another format, so the row copy can
    // count on four bytes per pixel.
    if (source.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &from) !=
        Gdiplus::Ok)
        return nullptr;
    Gdiplus::BitmapData to = {};
    // The source is locked from here on. A failure is therefore kept in a flag instead of
    // returning at once, so that the source is still unlocked below.
    bool copied = copy->LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB,
                                 &to) == Gdiplus::Ok;
    if (copied) {
        for (int y = 0; y < height; ++y) {
            // The two strides may differ, so each row is located by its own bitmap's stride and
            // only the width * 4 pixel bytes are copied.
            memcpy(static_cast<BYTE*>(to.Scan0) + static_cast<INT_PTR>(y) * to.Stride,
                   static_cast<const BYTE*>(from.Scan0) + static_cast<INT_PTR>(y) * from.Stride,
                   static_cast<size_t>(width) * 4);
        }
        copy->UnlockBits(&to);
    }
    source.UnlockBits(&from);
    return copied ? std::move(copy) : nullptr;
}

// On success the old bitmap is deleted and the caller's pointer refers to the new one, so the
// bitmap must come from new. On failure the pointer and its bitmap stay as they were, and the
// caller still owns them.
bool ResizeBitmap(Gdiplus::Bitmap*& bitmap, Gdiplus::PixelFormat format, int width,
                  int height)
{
    if (bitmap == nullptr)
        return false;
    const int sourceWidth = static_cast<int>(bitmap->GetWidth());
    const int sourceHeight = static_cast<int>(bitmap->GetHeight());
    // Zero keeps that side of the source, without regard to proportions: a 100 x 50 bitmap with
    // width 0 and height 25 becomes 100 x 25.
    if (width == 0)
        width = sourceWidth;
    if (height == 0)
        height = sourceHeight;
    std::unique_ptr<Gdiplus::Bitmap> resized = NewCheckedBitmap(width, height, format);
    if (resized == nullptr)
        return false;
    {
        // The inner scope destroys the Graphics object before its bitmap is handed to the caller.
        Gdiplus::Graphics graphics(resized.get());
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        // Giving the source rectangle in pixels draws the whole source into the target, whatever
        // resolution the image declares.
        if (graphics.DrawImage(bitmap, Gdiplus::Rect(0, 0, width, height), 0, 0, sourceWidth,
                               sourceHeight, Gdiplus::UnitPixel) != Gdiplus::Ok)
            return false;
    }
    // The old bitmap was the source of the drawing, so it can go only after the drawing has
    // succeeded.
    delete bitmap;
    bitmap = resized.release();
    return true;
}

// A bitmap that already has the size is left untouched, in whatever pixel format it has; only a
// resized one is sure to be 32-bit ARGB. A zero side never matches and reaches ResizeBitmap, which
// keeps the source's side.
bool RescaleBitmap(Gdiplus::Bitmap*& bitmap, int width, int height)
{
    if (bitmap == nullptr)
        return false;
    if (static_cast<int>(bitmap->GetWidth()) == width &&
        static_cast<int>(bitmap->GetHeight()) == height)
        return true;
    return ResizeBitmap(bitmap, PixelFormat32bppARGB, width, height);
}

// Each target pixel becomes the average of its own block of source pixels, so every source pixel
// counts once. Enlarging either side is refused with null, and the source's pixels are not
// changed.
std::unique_ptr<Gdiplus::Bitmap> ShrinkByAverage(Gdiplus::Bitmap& source, int width, int height)
{
    const int sourceWidth = static_cast<int>(source.GetWidth());
    const int sourceHeight = static_cast<int>(source.GetHeight());
    if (width <= 0 || height <= 0 || width > sourceWidth || height > sourceHeight)
        return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> shrunk = NewCheckedBitmap(width, height, PixelFormat32bppARGB);
    if (shrunk == nullptr)
        return nullptr;
    Gdiplus::Rect whole(0, 0, sourceWidth, sourceHeight);
    Gdiplus::BitmapData from = {};
    if (source.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &from) != Gdiplus::Ok)
        return nullptr;
    Gdiplus::Rect target(0, 0, width, height);
    Gdiplus::BitmapData to = {};
    const bool locked =
        shrunk->LockBits(&target, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &to) == Gdiplus::Ok;
    if (locked) {
        // Source pixels [first, last) of target pixel i along a side of n pixels shrunk to m.
        const auto first = [](int i, int n, int m) { return static_cast<int>(static_cast<long long>(i) * n / m); };
        // Each block ends where the next begins: 5 rows shrunk to 2 give first = 0, 2, 5, hence
        // the blocks [0, 2) and [2, 5). The product is formed in 64 bits so that large sides do
        // not overflow.
        for (int y = 0; y < height; ++y) {
            const int top = first(y, sourceHeight, height);
            // At least one row, and likewise one column below, keeps count above zero for the
            // division.
            const int bottom = std::max(top + 1, first(y + 1, sourceHeight, height));
            auto* row = reinterpret_cast<UINT32*>(static_cast<BYTE*>(to.Scan0) + static_cast<INT_PTR>(y) * to.Stride);
            for (int x = 0; x < width; ++x) {
                const int left = first(x, sourceWidth, width);
                const int right = std::max(left + 1, first(x + 1, sourceWidth, width));
                // Colours weighted by their alpha, so that transparent pixels add no colour.
                unsigned long long alpha = 0, red = 0, green = 0, blue = 0;
                for (int sy = top; sy < bottom; ++sy) {
                    const auto* pixel = reinterpret_cast<const UINT32*>(static_cast<const BYTE*>(from.Scan0) +
                                                                        static_cast<INT_PTR>(sy) * from.Stride);
                    for (int sx = left; sx < right; ++sx) {
                        const UINT32 argb = pixel[sx];
                        const unsigned a = argb >> 24;
                        alpha += a;
                        red += a * ((argb >> 16) & 0xFF);
                        green += a * ((argb >> 8) & 0xFF);
                        blue += a * (argb & 0xFF);
                    }
                }
                const unsigned long long count = static_cast<unsigned long long>(bottom - top) * (right - left);
                // A block without any alpha stays fully transparent, which also avoids dividing by
                // an alpha sum of zero.
                UINT32 value = 0;
                if (alpha > 0) {
                    // Alpha is averaged over all pixels, colours over the alpha sum; adding half
                    // the divisor rounds to nearest. One opaque red and one transparent pixel give
                    // alpha (255 + 1) / 2 = 128 and red (65025 + 127) / 255 = 255, so the red is
                    // not darkened. No quotient exceeds 255, so none spills into the neighbouring
                    // byte.
                    value = static_cast<UINT32>((alpha + count / 2) / count) << 24 |
                            static_cast<UINT32>((red + alpha / 2) / alpha) << 16 |
                            static_cast<UINT32>((green + alpha / 2) / alpha) << 8 |
                            static_cast<UINT32>((blue + alpha / 2) / alpha);
                }
                row[x] = value;
            }
        }
        shrunk->UnlockBits(&to);
    }
    source.UnlockBits(&from);
    return locked ? std::move(shrunk) : nullptr;
}

// The handle is only borrowed: the wrapper still owns it, so it must not be disposed of or used
// after the wrapper is gone.
Gdiplus::GpImage* NativeImageOf(Gdiplus::Image* image)
{
    return image != nullptr ? NativeImageAccess::Of(image) : nullptr;
}

// Frees the native image and the wrapper's memory through GDI+'s own functions, without running
// the wrapper's destructor. The wrapper must come from GDI+'s allocator, and the pointer is
// invalid afterwards.
void ReleaseForeignBitmap(Gdiplus::Image* image)
{
    if (image == nullptr)
        return;
    Gdiplus::GpImage* native = NativeImageAccess::Of(image);
    if (native != nullptr)
        Gdiplus::DllExports::GdipDisposeImage(native);
    // The wrapper goes last, because the native handle is stored inside it.
    Gdiplus::DllExports::GdipFree(image);
}
