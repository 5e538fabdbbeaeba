// OcclusionMap insertion and queries, and DibBitmap's drawing through the map.
#include "DibBitmap.h"
#include "OcclusionMap.h"
#include "PixelAccess.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const int kBg = OcclusionMap::kBackgroundOwner;

// Runs the query and keeps what it reports, left to right. The callback passes only the two ends
// of a run, so each span gets owner 0 here; expected lists write 0 too, whoever owns the run in
// the map.
std::vector<OwnerSpan> Visible(const OcclusionMap& map, int row, int owner, int a, int b)
{
    std::vector<OwnerSpan> out;
    map.ForEachVisible(row, owner, a, b, [&](int from, int to) { out.push_back({from, to, 0}); });
    return out;
}

// Compares in order, owners included. The size check comes first because the loop indexes both
// lists by the length of one.
bool SameSpans(const std::vector<OwnerSpan>& actual, const std::vector<OwnerSpan>& expected)
{
    if (actual.size() != expected.size())
        return false;
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i].start != expected[i].start || actual[i].end != expected[i].end ||
            actual[i].owner != expected[i].owner)
            return false;
    return true;
}

// A rectangle to insert, with x1 and y1 exclusive: {2, 0, 5, 2, 0} takes columns 2 to 4 of rows 0
// and 1 for owner 0.
struct Insert
{
    int x0, y0, x1, y1, owner;
};
} // namespace

TEST(OcclusionMapTest, InsertionTable)
{
    struct Case
    {
        const char* name;
        std::vector<Insert> inserts;
        std::vector<OwnerSpan> row0;
    };
    // The higher owner keeps a column whatever the order of insertion. In "front then behind"
    // owner -1 asks for [4, 8), but column 4 already belongs to 0, so it gets [5, 8); the
    // background ranks below both.
    const Case cases[] = {
        {"new map", {}, {{0, 10, kBg}}},
        {"front then behind",
         {{2, 0, 5, 2, 0}, {4, 0, 8, 2, -1}},
         {{0, 2, kBg}, {2, 5, 0}, {5, 8, -1}, {8, 10, kBg}}},
        {"same rectangle twice", {{2, 0, 5, 2, 0}, {2, 0, 5, 2, 0}}, {{0, 2, kBg}, {2, 5, 0}, {5, 10, kBg}}},
        {"higher owner raises inside a span", {{0, 0, 10, 2, -1}, {3, 0, 6, 2, 0}}, {{0, 3, -1}, {3, 6, 0}, {6, 10, -1}}},
        {"equal neighbours merge", {{0, 0, 4, 2, 0}, {4, 0, 10, 2, 0}}, {{0, 10, 0}}},
        {"clamped to the map", {{-5, -5, 50, 50, 3}}, {{0, 10, 3}}},
        {"outside does nothing", {{11, 0, 20, 2, 3}}, {{0, 10, kBg}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rectangles that reach the map span both of its rows, so one expected list serves for
        // row 0 and row 1.
        OcclusionMap map(10, 2);
        for (const Insert& i : c.inserts)
            map.InsertRect(i.x0, i.y0, i.x1, i.y1, i.owner);
        EXPECT_TRUE(SameSpans(map.spans[0], c.row0));
        EXPECT_TRUE(SameSpans(map.spans[1], c.row0));
    }
}

TEST(OcclusionMapTest, QueryReturnsLowerOwnersClippedToTheRun)
{
    OcclusionMap map(10, 2);
    EXPECT_TRUE(SameSpans(Visible(map, 0, 0, 0, 10), {{0, 10, 0}}));
    EXPECT_TRUE(SameSpans(Visible(map, 1, 0, 0, 10), {{0, 10, 0}}));
    // Both rectangles end at y 1, so row 1 stays background.
    map.InsertRect(2, 0, 5, 1, 0);
    map.InsertRect(4, 0, 8, 1, -1);
    // Only strictly lower owners count as visible: [2, 5) belongs to 0 and [5, 8) to -1 itself,
    // which leaves columns 1 and 8 of the run [1, 9).
    EXPECT_TRUE(SameSpans(Visible(map, 0, -1, 1, 9), {{1, 2, 0}, {8, 9, 0}}));
    // The runs [5, 8) and [8, 10) touch but have different owners, so they are reported apart.
    EXPECT_TRUE(SameSpans(Visible(map, 0, 0, 0, 10), {{0, 2, 0}, {5, 8, 0}, {8, 10, 0}}));
    // A row below the map gives no run.
    EXPECT_TRUE(Visible(map, 5, 0, 0, 10).empty());
}

TEST(OcclusionMapTest, FillSkipsWhatIsInFront)
{
    DibBitmap bitmap;
    bitmap.Resize(10, 4, 32);
    OcclusionMap map(11, 5);
    map.InsertRect(2, 0, 5, 1, 0);
    bitmap.FillRectOccluded(map, -1, 0, 0, 9, 2, 255, 0, 0);
    for (int x = 0; x < 10; ++x)
    {
        // Owner 0 hides columns 2 to 4 in row 0 only, and the width of 9 leaves out column 9. Row
        // 1 is therefore filled without a gap.
        const bool filled = x < 9 && (x < 2 || x >= 5);
        EXPECT_EQ(Rgb32(bitmap, x, 0), filled ? 0x00FF0000u : 0u) << x;
        EXPECT_EQ(Rgb32(bitmap, x, 1), x < 9 ? 0x00FF0000u : 0u) << x;
    }
    EXPECT_EQ(Rgb32(bitmap, 0, 2), 0u);

    // Reaching the right edge keeps W - x - 1 columns; rows are cut exactly.
    DibBitmap edge;
    edge.Resize(10, 4, 32);
    // Here W - x - 1 is 10 + 3 - 1 = 12 columns from -3, so column 8 is the last one painted.
    edge.FillRectOccluded(map, 5, -3, 2, 30, 30, 0, 0, 255);
    EXPECT_EQ(Rgb32(edge, 0, 3), 0x000000FFu);
    EXPECT_EQ(Rgb32(edge, 8, 3), 0x000000FFu);
    EXPECT_EQ(Rgb32(edge, 9, 3), 0u);
}

TEST(OcclusionMapTest, GradientRunsFromTheFirstColourInRowZero)
{
    for (int bpp : {32, 16})
    {
        SCOPED_TRACE(bpp);
        DibBitmap bitmap;
        bitmap.Resize(8, 100, bpp);
        OcclusionMap map(9, 101);
        // The colours are COLORREFs with red in the low byte, while a 32-bit pixel holds red in
        // bits 16 to 23; the expected values are in pixel order.
        bitmap.GradientOccluded(map, 0, 0, 0, 8, 100, RGB(32, 144, 248), RGB(0, 0, 0));
        if (bpp == 32)
        {
            EXPECT_EQ(Rgb32(bitmap, 0, 0), 0x002090F8u);
            EXPECT_EQ(Rgb32(bitmap, 0, 50), 0x0010487Cu); // half way: factor 0.5
            // Fractions are cut: 32, 144 and 248 times 0.01 give 0, 1 and 2.
            EXPECT_EQ(Rgb32(bitmap, 0, 99), 0x00000102u); // factor 0.01
        }
        else
        {
            // Five bits a channel: 32, 144 and 248 shifted right by 3 give 4, 18 and 31.
            EXPECT_EQ(Pixel16(bitmap, 0, 0), (4 << 10) | (18 << 5) | 31);
        }
    }
}

TEST(OcclusionMapTest, ShadeAndTintOnlyVisiblePixels)
{
    DibBitmap bitmap;
    bitmap.Resize(10, 3, 32);
    Paint32(bitmap, 0x00C08040u);
    OcclusionMap map(11, 4);
    // Hides columns 0 to 2 of every row from owner -1, for the shade and for the tint.
    map.InsertRect(0, 0, 3, 3, 0);
    bitmap.ShadeRectOccluded(map, -1, 0, 0, 6, 2, 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(Rgb32(bitmap, 2, 0), 0x00C08040u);
    EXPECT_EQ(Rgb32(bitmap, 3, 0), 0x005C3D1Eu); // (92, 61, 30)
    EXPECT_EQ(Rgb32(bitmap, 6, 0), 0x00C08040u);
    EXPECT_EQ(Rgb32(bitmap, 3, 2), 0x00C08040u);

    // At level 0 the tint replaces the pixel with its own colour. The width of 10 reaches the
    // right edge, so column 9 is left out, and row 2 shows columns 3 to 8.
    bitmap.TintRectOccluded(map, GetShadingTables().tintC, -1, 0, 2, 10, 1, 0, 0, 0, 0);
    EXPECT_EQ(Rgb32(bitmap, 2, 2), 0x00C08040u);
    EXPECT_EQ(Rgb32(bitmap, 3, 2), 0x000000FFu);
    EXPECT_EQ(Rgb32(bitmap, 8, 2), 0x000000FFu);
    EXPECT_EQ(Rgb32(bitmap, 9, 2), 0x00C08040u);

    // Zero sizes do nothing.
    bitmap.ShadeRectOccluded(map, -1, 4, 0, 0, 2, 0, 0, 0, 0);
    // Still the value of the first shade; level 0 would have turned it black.
    EXPECT_EQ(Rgb32(bitmap, 4, 1), 0x005C3D1Eu);
}

TEST(OcclusionMapTest, OtherDepthsFallBackToPlainFills)
{
    DibBitmap bitmap;
    bitmap.Resize(10, 10, 24);
    ASSERT_TRUE(bitmap.valid);
    OcclusionMap map(11, 11);
    bitmap.FillRectOccluded(map, 0, 0, 0, 10, 10, 10, 20, 30);
    bitmap.GradientOccluded(map, 0, 0, 0, 10, 10, RGB(1, 2, 3), RGB(4, 5, 6));
    // At this depth the shade must leave the picture alone: level 0 would otherwise make the pixel
    // read below black.
    bitmap.ShadeRectOccluded(map, 0, 0, 0, 10, 10, 0, 0, 0, 0);
    // Read back through GDI: the gradient fell back to its first colour.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap.handle);
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(1, 2, 3));
    // GDI does not delete a bitmap that is still selected into a DC, so it is taken out before its
    // owner goes.
    SelectObject(dc, old);
    DeleteDC(dc);
}
