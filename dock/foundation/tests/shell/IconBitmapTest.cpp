// Icons to bitmaps: real alpha kept, old-style icons opaque where the mask is black,
// monochrome icons, and the GDI+ branch reached through the screen depth.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/IconBitmap.h"

namespace {

int depth32() { return 32; }
int depth16() { return 16; }

// Sets the screen depth for one test.
class ScreenDepth {
public:
    explicit ScreenDepth(ScreenDepthSource source) : previous(SetScreenDepthSource(source)) {}
    ~ScreenDepth() { SetScreenDepthSource(previous); }

private:
    ScreenDepthSource previous;
};

HBITMAP MaskBitmap(int size, bool leftHalfOpaque)
{
    // 1 bit per pixel, rows padded to 16 bits; 0 is opaque.
    const int rowBytes = ((size + 15) / 16) * 2;
    std::vector<BYTE> bits(static_cast<size_t>(rowBytes) * size, 0xFF);
    if (leftHalfOpaque) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size / 2; ++x)
                bits[static_cast<size_t>(y) * rowBytes + x / 8] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
        }
    }
    return CreateBitmap(size, size, 1, 1, bits.data());
}

// A 32-bit icon with real alpha: 64 in the left half, 255 in the right half.
HICON AlphaIcon(int size)
{
    BITMAPV5HEADER header = {};
    header.bV5Size = sizeof(header);
    header.bV5Width = size;
    header.bV5Height = -size;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            pixels[y * size + x] = x < size / 2 ? 0x40202020 : 0xFF00FF00;
    }
    HBITMAP mask = MaskBitmap(size, false);
    ICONINFO info = {TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

// An icon whose colour bitmap has no alpha; the mask is black in the left half.
HICON OldStyleIcon(int size)
{
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, size, size);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, colour);
    RECT all = {0, 0, size, size};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(memory, &all, red);
    DeleteObject(red);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    HBITMAP mask = MaskBitmap(size, true);
    ICONINFO info = {TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

Gdiplus::ARGB PixelAt(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color colour;
    bitmap->GetPixel(x, y, &colour);
    return colour.GetValue();
}

} // namespace

TEST(IconBitmap, RealAlphaIsKept)
{
    ScreenDepth depth(&depth32);
    HICON icon = AlphaIcon(32);
    ASSERT_NE(icon, nullptr);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(HiconToBitmap(icon, 16, 16));
    DestroyIcon(icon);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 32u);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(PixelAt(bitmap.get(), 3, 3) >> 24, 0x40u);
    EXPECT_EQ(PixelAt(bitmap.get(), 28, 28), 0xFF00FF00u);
}

TEST(IconBitmap, OldStyleIconIsOpaqueWhereTheMaskIsBlack)
{
    ScreenDepth depth(&depth32);
    HICON icon = OldStyleIcon(32);
    ASSERT_NE(icon, nullptr);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(HiconToBitmap(icon, 16, 16));
    DestroyIcon(icon);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PixelAt(bitmap.get(), 4, 10), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(bitmap.get(), 28, 10) >> 24, 0u);
}

TEST(IconBitmap, MonochromeIconTakesTheGdiplusBranch)
{
    ScreenDepth depth(&depth32);
    std::vector<BYTE> andBits(32 * 4, 0x00), xorBits(32 * 4, 0xFF);
    HICON icon = CreateIcon(GetModuleHandleW(nullptr), 32, 32, 1, 1, andBits.data(),
                            xorBits.data());
    ASSERT_NE(icon, nullptr);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(HiconToBitmap(icon, 16, 16));
    DestroyIcon(icon);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 32u);
    EXPECT_EQ(bitmap->GetHeight(), 32u);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppARGB);
}

TEST(IconBitmap, OtherScreenDepthsDrawThroughGdiplus)
{
    ScreenDepth depth(&depth16);
    HICON icon = OldStyleIcon(32);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(HiconToBitmap(icon, 16, 16));
    DestroyIcon(icon);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 32u);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(PixelAt(bitmap.get(), 4, 10) >> 24, 0xFFu);

    EXPECT_EQ(HiconToBitmap(nullptr, 16, 16), nullptr);
}
