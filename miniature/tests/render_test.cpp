// The software blitter of DibBitmap: creation, stretch with clipping and the free-span
// region, fills, shading and tints, the 4-sample reduction, fonts and .bmp loading.
#include "DibBitmap.h"
#include "DibPool.h"
#include "Font.h"
#include "PixelAccess.h"
#include "PixelFormat.h"
#include "SpanRegion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// What a new 32-bit section holds in each pixel: black, but with a top byte of 1. That tells an
// untouched pixel from one written as a whole zero, which is what ZeroPixelCount counts.
const uint32_t kFresh = 0x01000000u;

// Makes a region current for one block. The destructor clears it even when a failed ASSERT leaves
// the test early, so later tests don't draw through a dead region. It doesn't own the region,
// which must outlive it, and it doesn't nest: the end sets null, not the region before.
struct RegionScope
{
    explicit RegionScope(SpanRegion* region) { SetCurrentRegion(region); }
    ~RegionScope() { SetCurrentRegion(nullptr); }
};
} // namespace

TEST(DibBitmapTest, CreateMakesTopDownSectionsAndGdiFallback)
{
    DibBitmap b32;
    b32.Resize(7, 5, 32);
    ASSERT_TRUE(b32.valid);
    EXPECT_NE(b32.bits, nullptr);
    // The stride counts pixels, not bytes; ByteSize multiplies it by the bytes of a pixel.
    EXPECT_EQ(b32.stride, 7);
    EXPECT_EQ(b32.rows, 5);
    EXPECT_EQ(Pixel32(b32, 6, 4), kFresh);
    EXPECT_EQ(b32.ZeroPixelCount(), 0);
    EXPECT_EQ(b32.ByteSize(), 4 * 7 * 5);

    DibBitmap b16;
    b16.Resize(7, 5, 16);
    ASSERT_TRUE(b16.valid);
    EXPECT_EQ(b16.stride, 8); // rows padded to an even pixel count
    // The padding pixel of each row is part of the size: 2 × 8 × 5 = 80 bytes, not 70.
    EXPECT_EQ(b16.ByteSize(), 2 * 8 * 5);

    DibBitmap b24;
    b24.Resize(8, 8, 24);
    ASSERT_TRUE(b24.valid);
    // At 24 bits the bitmap is valid but gives no pointer to its pixels, so code that touches
    // pixels directly must test bits, not only valid. The zero count is then 0.
    EXPECT_EQ(b24.bits, nullptr);
    EXPECT_EQ(b24.ZeroPixelCount(), 0);

    DibBitmap screen;
    // A depth of -1 asks for the depth of the screen.
    screen.Resize(4, 4, -1);
    EXPECT_EQ(screen.bitsPerPixel, ScreenBitsPerPixel());
}

TEST(DibBitmapTest, ReleasedSectionsAreReusedFreshForTheSameSizeOnly)
{
    // The pool is shared by the whole process, so sections released by earlier tests have to go
    // before anything is counted.
    DibPool::Instance().Clear();
    HBITMAP first = nullptr;
    {
        DibBitmap picture;
        picture.Resize(120, 90, 32);
        first = picture.handle;
        // Leaves old content in the section, which would show below if reuse did not reset it.
        Paint32(picture, 0x00123456u);
    }
    EXPECT_EQ(DibPool::Instance().KeptCount(), 1u);
    DibBitmap other;
    // 90 × 120 needs as many bytes as 120 × 90, so this proves that the match is on width and
    // height and not on size in memory. The first section is still in the pool here, so its handle
    // can't have been given out anew.
    other.Resize(90, 120, 32);
    EXPECT_NE(other.handle, first) << "another size gets its own section";
    DibBitmap same;
    same.Resize(120, 90, 32);
    EXPECT_EQ(same.handle, first);
    EXPECT_EQ(Pixel32(same, 119, 89), kFresh) << "a reused section starts as a new one";
    EXPECT_EQ(same.ZeroPixelCount(), 0);
    // Taking a section removes it from the pool, so two bitmaps can't share one.
    EXPECT_EQ(DibPool::Instance().KeptCount(), 0u);

    // Kept sections are bounded by number (each is a GDI object) and by bytes.
    {
        // All of them live at once and are released together, 20 more than the pool may keep. One
        // after another they would just reuse a single section.
        std::vector<DibBitmap> many(DibPool::kCountLimit + 20);
        for (DibBitmap& bitmap : many)
            bitmap.Resize(8, 8, 32);
    }
    EXPECT_EQ(DibPool::Instance().KeptCount(), DibPool::kCountLimit);
    DibPool::Instance().Clear();
    EXPECT_EQ(DibPool::Instance().KeptBytes(), 0);

    // By bytes: a few large sections, far below the number limit, fill the byte limit; the
    // oldest go, and a section larger than the whole limit is not kept at all.
    const int64_t sectionBytes = 1024 * 1024 * 4;
    // Whole sections only. Two more than this are released below, so two have to be dropped.
    const int64_t fitting = DibPool::kByteLimit / sectionBytes;
    {
        std::vector<DibBitmap> large(static_cast<size_t>(fitting) + 2);
        for (DibBitmap& bitmap : large)
            bitmap.Resize(1024, 1024, 32);
    }
    EXPECT_EQ(DibPool::Instance().KeptBytes(), fitting * sectionBytes);
    EXPECT_LE(DibPool::Instance().KeptBytes(), DibPool::kByteLimit);
    EXPECT_EQ(DibPool::Instance().KeptCount(), static_cast<size_t>(fitting));
    {
        DibBitmap huge;
        // 2048 × 2100 × 4 is 17,203,200 bytes. Releasing it must not push out the sections already
        // kept either, hence the unchanged count.
        huge.Resize(2048, 2100, 32);
    }
    EXPECT_EQ(DibPool::Instance().KeptCount(), static_cast<size_t>(fitting)) << "a section over the limit is not kept";
    DibPool::Instance().Clear();
}

TEST(DibBitmapTest, ZeroPixelCountSeesOnlyGdiBlack)
{
    DibBitmap bitmap;
    bitmap.Resize(16, 16, 32);
    bitmap.Clear(255, 255, 255);
    EXPECT_EQ(bitmap.ZeroPixelCount(), 0);
    // Clear writes black with a top byte of 0, unlike a fresh section, so all 256 pixels count.
    bitmap.Clear(0, 0, 0);
    EXPECT_EQ(bitmap.ZeroPixelCount(), 16 * 16);
}

TEST(DibBitmapTest, DarkeningTable)
{
    struct Case
    {
        int bpp;
        float level;
        int r, g, b;
    };
    // The results follow whole steps of 1/31 with fractions cut. Level 0.5 lies at 15.5 steps and
    // matches step 15: 192 × 15 / 31 = 92.9 gives 92. Level 1.0 still takes one off each channel,
    // 192 to 191.
    const Case cases[] = {
        {32, 0.5f, 92, 61, 30},  {32, 1.0f, 191, 127, 63}, {32, 0.0f, 0, 0, 0},
        {16, 0.5f, 92, 61, 30},  {16, 1.0f, 191, 127, 63},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, level " << c.level);
        DibBitmap bitmap;
        bitmap.Resize(4, 4, c.bpp);
        ASSERT_TRUE(bitmap.valid);
        // The top byte of 5 is there to show that shading changes the colour and keeps that byte.
        // The 16-bit pixel has no such byte; its channels are multiples of 8, so packing loses
        // nothing.
        if (c.bpp == 32)
            Pixel32(bitmap, 1, 1) = 0x05000000u | PackPixel(32, 192, 128, 64);
        else
            Pixel16(bitmap, 1, 1) = static_cast<uint16_t>(PackPixel(16, 192, 128, 64));
        // Four equal levels, so the darkening is the same across the rectangle. It covers columns
        // and rows 0 to 2, with the pixel at (1, 1) inside.
        bitmap.ShadeRect(0, 0, 3, 3, c.level, c.level, c.level, c.level);
        if (c.bpp == 32)
        {
            EXPECT_EQ(Pixel32(bitmap, 1, 1), 0x05000000u | PackPixel(32, c.r, c.g, c.b));
        }
        else
        {
            // Through RGB555: each channel is widened with << 3 and narrowed back.
            EXPECT_EQ(Pixel16(bitmap, 1, 1), PackPixel(16, c.r, c.g, c.b));
        }
    }
}

TEST(DibBitmapTest, ShadingTablesEnds)
{
    const ShadingTables& tables = GetShadingTables();
    // Starts at 1 because the rule v - 1 has no result for 0.
    for (int v = 1; v < 256; ++v)
        ASSERT_EQ(tables.darken[31][v], v - 1) << v;
    EXPECT_EQ(tables.darken[0][255], 0);
    // In row 0 of a tint table the pure tint is expected; 77 is an arbitrary old channel value.
    const TintEntry a = tables.tintA[0][77];
    EXPECT_EQ(a.red, 255);
    EXPECT_EQ(a.green, 192);
    EXPECT_EQ(a.blue, 0);
    EXPECT_EQ(tables.tintB[0][0].green, 175);
    EXPECT_EQ(tables.tintC[0][0].blue, 255);
    // Levels are clamped to 0..1 and scaled to 31 steps of 256: 31 × 256 = 7936, and half of that
    // is 3968. Without the clamp a level of 2 would index past darken[31].
    EXPECT_EQ(LevelToFixed(-1.0f), 0);
    EXPECT_EQ(LevelToFixed(2.0f), 7936);
    EXPECT_EQ(LevelToFixed(0.5f), 3968);
}

TEST(DibBitmapTest, ShadingWithoutWidthOrHeightDoesNothing)
{
    // Zero in either direction, in both, and a negative width. The pixel checked is the
    // rectangle's first, and level 0 or the tint would change it visibly if even one pixel were
    // drawn.
    const int sizes[][2] = {{0, 5}, {5, 0}, {0, 0}, {-3, 5}};
    for (const auto& size : sizes)
    {
        DibBitmap bitmap;
        bitmap.Resize(8, 8, 32);
        Paint32(bitmap, 0x00808080u);
        bitmap.ShadeRect(1, 1, size[0], size[1], 0.0f, 0.0f, 0.0f, 0.0f);
        bitmap.TintRoundRect(GetShadingTables().tintA, 1, 1, size[0], size[1], 0, 0, 0, 0, 2);
        EXPECT_EQ(Pixel32(bitmap, 1, 1), 0x00808080u);
    }
}

TEST(DibBitmapTest, TintRoundRectInsetsCornerRows)
{
    DibBitmap bitmap;
    bitmap.Resize(20, 20, 32);
    Paint32(bitmap, 0x00101010u);
    // Radius 3 over a 10 × 10 rectangle: rows 0 and 9 are inset by 3, rows 1 and 8 by 1.
    bitmap.TintRoundRect(GetShadingTables().tintA, 0, 0, 10, 10, 0, 0, 0, 0, 3);
    // All levels are 0, so tinted pixels take the pure colour and nothing of the grey remains.
    const uint32_t tint = PackPixel(32, 255, 192, 0);
    // Row 0 keeps columns 3 to 6, the width of 10 less 3 at either end.
    EXPECT_EQ(Rgb32(bitmap, 2, 0), 0x00101010u);
    EXPECT_EQ(Rgb32(bitmap, 3, 0), tint);
    EXPECT_EQ(Rgb32(bitmap, 6, 0), tint);
    EXPECT_EQ(Rgb32(bitmap, 7, 0), 0x00101010u);
    // Row 1 loses one column at either end, and row 5, away from the corners, none.
    EXPECT_EQ(Rgb32(bitmap, 0, 1), 0x00101010u);
    EXPECT_EQ(Rgb32(bitmap, 1, 1), tint);
    EXPECT_EQ(Rgb32(bitmap, 0, 5), tint);
    EXPECT_EQ(Rgb32(bitmap, 9, 5), tint);
    // The bottom row mirrors the top one; row 10 is already outside the rectangle.
    EXPECT_EQ(Rgb32(bitmap, 3, 9), tint);
    EXPECT_EQ(Rgb32(bitmap, 2, 9), 0x00101010u);
    EXPECT_EQ(Rgb32(bitmap, 5, 10), 0x00101010u);
}

TEST(DibBitmapTest, StretchStopsOneShortOfTheTargetsLastRowAndColumn)
{
    DibBitmap source, target;
    source.Resize(100, 100, 32);
    target.Resize(100, 100, 32);
    Paint32(source, 0x00FF0000u);
    // The rectangle is as large as the target, yet only columns and rows 0 to 98 are written. The
    // limit is the target's edge, not the rectangle's: one that ends further inside is drawn to
    // its full size, as the next test shows.
    source.StretchTo(target, 0, 0, 100, 100);
    EXPECT_EQ(Pixel32(target, 98, 98), 0x00FF0000u);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(Pixel32(target, 99, i), kFresh) << i;
        ASSERT_EQ(Pixel32(target, i, 99), kFresh) << i;
    }
}

TEST(DibBitmapTest, StretchWithNegativeOriginAdvancesTheSource)
{
    DibBitmap source, target;
    source.Resize(10, 10, 32);
    target.Resize(20, 20, 32);
    // Each pixel holds its own position, y × 256 + x, so a target pixel tells which source pixel
    // it came from.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            Pixel32(source, x, y) = static_cast<uint32_t>(y * 256 + x);
    // The rectangle is 10 × 10 like the source, so nothing is scaled. The 5 columns and 3 rows cut
    // off at the top left are skipped in the source too: target (0, 0) shows source (5, 3), and
    // (4, 6) shows (9, 9).
    source.StretchTo(target, -5, -3, 5, 7);
    EXPECT_EQ(Pixel32(target, 0, 0), 3u * 256 + 5);
    EXPECT_EQ(Pixel32(target, 4, 6), 9u * 256 + 9);
    // The right and bottom ends are exclusive, so column 5 and row 7 stay fresh.
    EXPECT_EQ(Pixel32(target, 5, 0), kFresh);
    EXPECT_EQ(Pixel32(target, 0, 7), kFresh);
}

TEST(DibBitmapTest, StretchFromHugeSourcesStaysInsideBothBitmaps)
{
    // One side shrinks 800 times (40000 to 50) while the other grows from 1 to 50, once in each
    // direction.
    const int sizes[][2] = {{1, 40000}, {40000, 1}};
    for (const auto& size : sizes)
    {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        DibBitmap source, target;
        source.Resize(size[0], size[1], 32);
        target.Resize(60, 60, 32);
        ASSERT_TRUE(source.valid);
        // One colour throughout, so a pixel read from outside the source would most likely show as
        // a different value.
        Paint32(source, 0x00123456u);
        source.StretchTo(target, 0, 0, 50, 50);
        // Scans the whole target, so a pixel written beyond the 50 × 50 rectangle fails as well as
        // one left out.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(Pixel32(target, x, y), x < 50 && y < 50 ? 0x00123456u : kFresh)
                    << x << "," << y;
    }
}

TEST(DibBitmapTest, RegionKeepsTheFirstPictureWhereTwoOverlap)
{
    DibBitmap red, blue, target;
    red.Resize(10, 10, 32);
    blue.Resize(10, 10, 32);
    target.Resize(40, 40, 32);
    Paint32(red, 0x00FF0000u);
    Paint32(blue, 0x000000FFu);
    SpanRegion region(40, 40);
    {
        RegionScope scope(&region);
        // With a region the order is front to back: each call draws only on spans still free and
        // then takes them. Red gets its whole square, blue loses the overlap from 5 to 9, and the
        // green fill comes last.
        red.StretchTo(target, 0, 0, 10, 10);
        blue.StretchTo(target, 5, 5, 15, 15);
        target.FillRect(0, 0, 39, 39, 0, 255, 0);
    }
    EXPECT_EQ(Pixel32(target, 7, 7), 0x00FF0000u);
    EXPECT_EQ(Pixel32(target, 12, 12), 0x000000FFu);
    EXPECT_EQ(Pixel32(target, 2, 12), 0x0000FF00u); // the fill only reached what was left
    // In row 7 red took columns 0 to 9 and blue 10 to 14, so no free span may start before 15.
    EXPECT_TRUE(region.Row(7).empty() || region.Row(7).front().start >= 15);

    // Without a region the later picture wins.
    blue.StretchTo(target, 0, 0, 10, 10);
    // The scope has ended and no region is current, so blue covers the red pixel.
    EXPECT_EQ(Pixel32(target, 7, 7), 0x000000FFu);
}

TEST(DibBitmapTest, SpanRegionSubtractTable)
{
    struct Case
    {
        int a, b;
        std::vector<SpanRegion::Span> expected;
    };
    // The row starts as [0, 10) then [20, 30).
    const Case cases[] = {
        {0, 10, {{20, 30}}},             // a span inside the run is deleted
        {3, 6, {{0, 3}, {6, 10}, {20, 30}}}, // room on both sides: split
        {5, 25, {{0, 5}, {25, 30}}},     // right part of one, left part of the next
        {10, 20, {{0, 10}, {20, 30}}},   // touches both, covers neither
        {-5, 40, {}},
    };
    for (const Case& c : cases)
    {
        SpanRegion region(30, 1);
        // The region starts with the whole row free; cutting [10, 20) out of [0, 30) makes the two
        // spans that every case begins with.
        region.Subtract(0, 10, 20);
        region.Subtract(0, c.a, c.b);
        const auto& row = region.Row(0);
        // Must stop the test on a mismatch, since the loop below indexes both lists.
        ASSERT_EQ(row.size(), c.expected.size()) << c.a << "," << c.b;
        for (size_t i = 0; i < row.size(); ++i)
        {
            EXPECT_EQ(row[i].start, c.expected[i].start);
            EXPECT_EQ(row[i].end, c.expected[i].end);
        }
    }
}

TEST(DibBitmapTest, FillRectIn16BitsUsesRgb555AndClips)
{
    DibBitmap bitmap;
    bitmap.Resize(10, 10, 16);
    bitmap.FillRect(-2, -2, 20, 20, 255, 128, 8);
    // 255, 128 and 8 shifted right by 3 give 31, 16 and 1.
    const uint16_t expected = (31 << 10) | (16 << 5) | 1;
    EXPECT_EQ(Pixel16(bitmap, 0, 0), expected);
    EXPECT_EQ(Pixel16(bitmap, 8, 8), expected);
    EXPECT_EQ(Pixel16(bitmap, 9, 0), 0); // the last column and row are left alone
    EXPECT_EQ(Pixel16(bitmap, 0, 9), 0);
}

TEST(DibBitmapTest, ScaledFromAveragesFourSamples)
{
    DibBitmap source, reduced;
    source.Resize(4, 4, 32);
    // A checkerboard: pixels with an odd x + y are coloured, so every 2 × 2 block has two coloured
    // and two black ones.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            Pixel32(source, x, y) = ((x + y) % 2) ? 0x00FC8040u : 0u;
    reduced.ScaledFrom(source, 2, 2);
    ASSERT_TRUE(reduced.valid);
    // The reduced bitmap takes its depth from the source; it was never sized by the test.
    EXPECT_EQ(reduced.bitsPerPixel, 32);
    // Columns 0 and 1 of rows 0 and 1: two coloured samples of four.
    EXPECT_EQ(Pixel32(reduced, 0, 0), kFresh | 0x007E4020u);
    // Two of four samples halve each channel: FC, 80 and 40 become 7E, 40 and 20. The top byte is
    // that of a fresh pixel.
    EXPECT_EQ(Pixel32(reduced, 1, 1), kFresh | 0x007E4020u);

    DibBitmap source16, reduced16;
    source16.Resize(2, 2, 16);
    // The other three pixels stay 0, the fresh value at 16 bits.
    Pixel16(source16, 0, 0) = (31 << 10);
    reduced16.ScaledFrom(source16, 1, 1);
    // One sample of four: 31 / 4 = 7.75 is cut to 7 within the five bits of red.
    EXPECT_EQ(Pixel16(reduced16, 0, 0), 7 << 10);
}

TEST(DibBitmapTest, FontMeasuresAndDrawsText)
{
    Font font;
    ASSERT_TRUE(font.Create(18, false, true, false, L"Arial"));
    // Real sizes depend on the font that the system picks, so only their being positive is
    // checked.
    EXPECT_GT(font.lineHeight, 0);
    const SIZE size = font.Measure(L"Window");
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);

    DibBitmap bitmap;
    bitmap.Resize(120, 40, 32);
    bitmap.DrawText(font, 2, 2, RGB(255, 255, 255), L"Window");
    int painted = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            painted += Rgb32(bitmap, x, y) != 0;
    EXPECT_GT(painted, 0);
}

TEST(DibBitmapTest, LoadFileReadsABmp)
{
    // A 2 × 1 24-bit bottom-up .bmp: blue, then red.
    const unsigned char file[] = {
        'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        255, 0, 0, 0, 0, 255, 0, 0};
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // GetTempPathW ends the folder with a backslash, so the name can follow directly.
    const std::wstring path = std::wstring(folder) + L"vistrel_load_test.bmp";
    FILE* out = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(out, nullptr);
    fwrite(file, 1, sizeof(file), out);
    // Closing flushes the bytes to disk before LoadFile opens the same path.
    fclose(out);

    DibBitmap bitmap;
    // EXPECT rather than ASSERT from here on, so a failure still reaches the DeleteFileW below.
    EXPECT_TRUE(bitmap.LoadFile(path.c_str()));
    EXPECT_EQ(bitmap.width, 2);
    EXPECT_EQ(bitmap.height, 1);
    // The 24-bit picture is converted to the screen's depth on loading, so its pixels can be
    // compared directly only where that gives a 32-bit section.
    EXPECT_EQ(bitmap.bitsPerPixel, ScreenBitsPerPixel());
    if (bitmap.IsDib() && bitmap.bitsPerPixel == 32)
    {
        EXPECT_EQ(Rgb32(bitmap, 0, 0), 0x000000FFu);
        EXPECT_EQ(Rgb32(bitmap, 1, 0), 0x00FF0000u);
    }
    DeleteFileW(path.c_str());

    DibBitmap missing;
    // A failed load returns false and leaves the bitmap invalid.
    EXPECT_FALSE(missing.LoadFile(L"Z:\\no\\such\\file.bmp"));
    EXPECT_FALSE(missing.valid);
}
