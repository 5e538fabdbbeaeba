// Icons to bitmaps: real alpha kept, old-style icons opaque where the mask is black,
// monochrome icons, and the GDI+ branch reached through the screen depth.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestImages.h"
#include "foundation/IconBitmap.h"

namespace {

// Builds icons in memory, passes them to HiconToBitmap and checks the size, pixel format and
// chosen pixels of the bitmap that comes back. The screen depth is asked through a function
// pointer, which each test swaps for a fixed 16 or 32, so the display of the machine does not
// decide the branch. ScreenDepth puts the previous source back at the end of the test, also when
// an ASSERT returns early.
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

// An icon whose colour bitmap has no alpha; the mask is black in the left half.
HICON OldStyleIcon(int size)
{
    HDC screen = GetDC(nullptr);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with it would be monochrome too.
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
    // CreateIconIndirect copies both bitmaps, so these are deleted here and the caller owns only
    // the icon.
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

} // namespace

TEST(IconBitmap, RealAlphaIsKept)
{
    ScreenDepth depth(&depth32);
    HICON icon = AlphaIcon(32, 0x40202020, 0xFF00FF00);
    ASSERT_NE(icon, nullptr);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(HiconToBitmap(icon, 16, 16));
    DestroyIcon(icon);
    ASSERT_NE(bitmap, nullptr);
    // The requested 16 x 16 does not shrink the result: the 32-pixel icon stays 32 wide.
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
    // Column 4 lies in the black half of the mask and column 28 in the other half.
    EXPECT_EQ(PixelAt(bitmap.get(), 4, 10), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(bitmap.get(), 28, 10) >> 24, 0u);
}

TEST(IconBitmap, MonochromeIconTakesTheGdiplusBranch)
{
    ScreenDepth depth(&depth32);
    // One bit per pixel: 32 pixels take 4 bytes a row, 128 bytes for 32 rows.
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

    // A null icon gives null, not an empty bitmap.
    EXPECT_EQ(HiconToBitmap(nullptr, 16, 16), nullptr);
}
