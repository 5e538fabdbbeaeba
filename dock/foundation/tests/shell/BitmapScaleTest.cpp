// Scaling: sizes, formats, solid areas and alpha (Wine draws bicubic as bilinear, so
// resampled edges are never compared), and the failure that must keep the caller's bitmap.
#include <gtest/gtest.h>

#include <memory>

#include "TestImages.h"
#include "foundation/BitmapScale.h"

namespace {

// A bitmap filled with one colour.
Gdiplus::Bitmap* SolidBitmap(int width, int height, Gdiplus::Color colour)
{
    auto* bitmap = new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(bitmap);
    graphics.Clear(colour);
    return bitmap;
}

} // namespace

TEST(BitmapScale, ResizeToZeroCopiesAtNaturalSizeInTheRequestedFormat)
{
    Gdiplus::Bitmap* original = SolidBitmap(40, 30, Gdiplus::Color(255, 10, 200, 30));
    Gdiplus::Bitmap* bitmap = original;
    ASSERT_TRUE(ResizeBitmap(bitmap, PixelFormat32bppRGB, 0, 0));
    EXPECT_NE(bitmap, original); // the old one is deleted, a new one handed out
    EXPECT_EQ(bitmap->GetWidth(), 40u);
    EXPECT_EQ(bitmap->GetHeight(), 30u);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppRGB);
    EXPECT_EQ(PixelAt(bitmap, 20, 15) & 0xFFFFFF, 0x0AC81Eu);
    delete bitmap;
}

TEST(BitmapScale, ResizeKeepsSolidAreasAndAlpha)
{
    Gdiplus::Bitmap* bitmap = SolidBitmap(512, 512, Gdiplus::Color(128, 0, 0, 255));
    ASSERT_TRUE(ResizeBitmap(bitmap, PixelFormat32bppARGB, 48, 0));
    EXPECT_EQ(bitmap->GetWidth(), 48u);
    EXPECT_EQ(bitmap->GetHeight(), 512u);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppARGB);
    const Gdiplus::ARGB centre = PixelAt(bitmap, 24, 256);
    EXPECT_NEAR(static_cast<int>(centre >> 24), 128, 2);
    EXPECT_NEAR(static_cast<int>(centre & 0xFF), 255, 2);
    delete bitmap;
}

TEST(BitmapScale, RescaleToTheSameSizeKeepsTheObject)
{
    Gdiplus::Bitmap* original = SolidBitmap(48, 48, Gdiplus::Color(255, 1, 2, 3));
    Gdiplus::Bitmap* bitmap = original;
    EXPECT_TRUE(RescaleBitmap(bitmap, 48, 48));
    EXPECT_EQ(bitmap, original);
    EXPECT_TRUE(RescaleBitmap(bitmap, 24, 12));
    EXPECT_NE(bitmap, original);
    EXPECT_EQ(bitmap->GetWidth(), 24u);
    EXPECT_EQ(bitmap->GetHeight(), 12u);
    delete bitmap;

    Gdiplus::Bitmap* none = nullptr;
    EXPECT_FALSE(ResizeBitmap(none, PixelFormat32bppARGB, 10, 10));
    EXPECT_FALSE(RescaleBitmap(none, 10, 10));
    EXPECT_EQ(none, nullptr);
}

TEST(BitmapScale, FailedResizeLeavesTheBitmapInPlace)
{
    Gdiplus::Bitmap* original = SolidBitmap(16, 16, Gdiplus::Color(255, 9, 9, 9));
    Gdiplus::Bitmap* bitmap = original;
    // Far beyond what GDI+ can allocate.
    EXPECT_FALSE(ResizeBitmap(bitmap, PixelFormat32bppARGB, 1 << 30, 1 << 30));
    EXPECT_EQ(bitmap, original);
    EXPECT_EQ(bitmap->GetWidth(), 16u);
    EXPECT_EQ(NewCheckedBitmap(1 << 30, 1 << 30, PixelFormat32bppARGB), nullptr);
    EXPECT_EQ(NewCheckedBitmap(0, 5, PixelFormat32bppARGB), nullptr);
    delete bitmap;
}

TEST(BitmapScale, CopyAndForeignRelease)
{
    std::unique_ptr<Gdiplus::Bitmap> source(SolidBitmap(7, 5, Gdiplus::Color(60, 1, 2, 3)));
    std::unique_ptr<Gdiplus::Bitmap> copy = CopyToArgbBitmap(*source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetWidth(), 7u);
    EXPECT_EQ(PixelAt(copy.get(), 6, 4), PixelAt(source.get(), 6, 4));

    // A bitmap released as if another module had made it: no destructor call, no leak of
    // the native image.
    ReleaseForeignBitmap(copy.release());
    ReleaseForeignBitmap(nullptr);
}

TEST(BitmapScale, ShrinkByAverageKeepsThinLinesAndWeighsColoursByAlpha)
{
    // White, 320 by 240, a grey line 8 pixels high across the top: shrunk 16 times, the top
    // row is half grey, half white, and the rest stays white.
    std::unique_ptr<Gdiplus::Bitmap> window(SolidBitmap(320, 240, Gdiplus::Color(255, 255, 255, 255)));
    {
        Gdiplus::Graphics graphics(window.get());
        Gdiplus::SolidBrush grey(Gdiplus::Color(255, 128, 128, 128));
        graphics.FillRectangle(&grey, 0, 0, 320, 8);
    }
    std::unique_ptr<Gdiplus::Bitmap> shrunk = ShrinkByAverage(*window, 20, 15);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(shrunk->GetWidth(), 20u);
    EXPECT_EQ(shrunk->GetHeight(), 15u);
    for (int x : {0, 10, 19}) {
        EXPECT_EQ(PixelAt(shrunk.get(), x, 0), 0xFFC0C0C0u) << x; // (8 x 128 + 8 x 255) / 16
        EXPECT_EQ(PixelAt(shrunk.get(), x, 1), 0xFFFFFFFFu) << x;
    }

    // Half transparent, half opaque red: the transparent half lowers the alpha only.
    std::unique_ptr<Gdiplus::Bitmap> icon(SolidBitmap(4, 4, Gdiplus::Color(0, 0, 255, 0)));
    {
        Gdiplus::Graphics graphics(icon.get());
        graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
        graphics.FillRectangle(&red, 0, 0, 2, 4);
    }
    shrunk = ShrinkByAverage(*icon, 1, 1);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(PixelAt(shrunk.get(), 0, 0), 0x80FF0000u);
    shrunk = ShrinkByAverage(*icon, 1, 2);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(shrunk->GetHeight(), 2u);

    // Growing and empty sizes are not a shrink.
    EXPECT_EQ(ShrinkByAverage(*icon, 5, 4), nullptr);
    EXPECT_EQ(ShrinkByAverage(*icon, 0, 2), nullptr);
}
