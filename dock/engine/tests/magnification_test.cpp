// The magnification curve, zoom, layouts, extents and index searches, on plain rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlainRow.h"
#include "engine/AlgMagnification.h"

using tolvane::AlgMagnification;
using tolvane::RowRect;
using tolvane::test::PlainRow;

namespace {

// Nine items of 32 x 32 at lefts 0, 32, ..., 256, top 32; small 32, magnify 64, 7 items zoomed.
struct NineItems : ::testing::Test {
    NineItems()
    {
        row.Fill(9, 32, 0);
        alg.Prepare(64);
    }
    PlainRow row;
    AlgMagnification alg{row};
};

} // namespace

TEST(Magnification, BuildTableFillsTheQuarterEllipse)
{
    PlainRow row;
    AlgMagnification alg(row);
    alg.BuildTable(10, 8, 0);
    EXPECT_EQ(alg.Table(), (std::vector<int>{8, 8, 8, 8, 7, 7, 6, 6, 4, 2}));
}

TEST(Magnification, PrepareSizesTheTableFromTheZoomedItems)
{
    PlainRow row;
    row.Fill(3, 32, 0);
    AlgMagnification alg(row);
    alg.Prepare(64);
    EXPECT_EQ(alg.Table().size(), 209u); // 33 + 32 + 40 + 48 + 56
    EXPECT_EQ(alg.Table().front(), 64);

    // Keyed by the maximum size only: a new gap alone rebuilds nothing.
    row.itemDistance = 4;
    alg.Prepare(64);
    EXPECT_EQ(alg.Table().size(), 209u);
    alg.Prepare(63);
    alg.Prepare(64);
    EXPECT_EQ(alg.Table().size(), 225u); // + 4 gaps
}

TEST(Magnification, EveryInstanceBuildsItsOwnTable)
{
    PlainRow first, second;
    AlgMagnification a(first), b(second);
    a.Prepare(64);
    b.Prepare(64);
    EXPECT_EQ(a.Table().size(), 209u);
    EXPECT_EQ(b.Table().size(), 209u);
    RowRect zoomed;
    EXPECT_TRUE(b.ZoomItemRect({0, 32, 32, 32}, zoomed, 20, 32, 64));
    EXPECT_EQ(zoomed, (RowRect{-20, 0, 64, 64}));
}

TEST(Magnification, SizesTheOptionsAcceptBuildSoundTables)
{
    PlainRow row;
    row.Fill(3, 32, 0);
    {
        // magnifySize 1024 overflows 32-bit accumulators.
        AlgMagnification alg(row);
        alg.Prepare(1024);
        const auto& table = alg.Table();
        ASSERT_EQ(table.size(), 2129u);
        EXPECT_EQ(table.front(), 1024);
        EXPECT_TRUE(std::is_sorted(table.rbegin(), table.rend()));
        EXPECT_GE(table.back(), 0);
        EXPECT_LT(table.back(), 64);
    }
    {
        // Negative sizes from the options file: no table, and nothing zooms.
        row.smallSize = -20;
        AlgMagnification alg(row);
        alg.Prepare(-10);
        EXPECT_TRUE(alg.Table().empty());
        alg.BuildTable(0, 8, 0);
        EXPECT_TRUE(alg.Table().empty());
        alg.BuildTable(-3, 8, 0);
        EXPECT_TRUE(alg.Table().empty());
        RowRect zoomed;
        EXPECT_FALSE(alg.ZoomItemRect({0, 0, -20, -20}, zoomed, 0, -20, -10));
        EXPECT_FALSE(alg.ZoomItemRect({0, 0, 32, 0}, zoomed, 5, 32, 64));
    }
}

TEST_F(NineItems, ZoomsOneRectangle)
{
    struct Case {
        RowRect source;
        int x;
        bool hovered;
        bool zoomed;
        RowRect expected;
    };
    const Case cases[] = {
        {{0, 32, 32, 32}, 20, true, true, {-20, 0, 64, 64}},  // about the pointer
        {{0, 32, 32, 32}, 16, true, true, {-16, 0, 64, 64}},  // on its centre, hovered
        {{0, 32, 32, 32}, 16, false, false, {0, 32, 32, 32}}, // on its centre, not hovered
        {{32, 32, 32, 32}, 16, true, true, {32, 2, 62, 62}},  // pointer before it
        {{0, 32, 32, 32}, 48, true, true, {-30, 2, 62, 62}},  // pointer after it
        {{0, 32, 32, 32}, 300, true, false, {0, 32, 32, 32}}, // far beyond the curve
    };
    for (const Case& c : cases) {
        row.hovered = c.hovered;
        RowRect zoomed;
        EXPECT_EQ(alg.ZoomItemRect(c.source, zoomed, c.x, 32, 64), c.zoomed) << c.x;
        EXPECT_EQ(zoomed, c.expected) << c.x;
    }
    RowRect zoomed;
    EXPECT_FALSE(alg.ZoomItemRect({0, 32, 32, 32}, zoomed, 20, 64, 32)); // maximum < minimum
}

TEST_F(NineItems, ExtentsOfTheRow)
{
    EXPECT_EQ(alg.ExtentAt(1), 431);
    EXPECT_EQ(alg.ExtentAt(13), 436);
    EXPECT_EQ(alg.ExtentAt(19), 436);
    EXPECT_EQ(alg.MaxExtent(), 436);
    row.smallSize = 1;
    EXPECT_EQ(alg.MaxExtent(), 0);
}

TEST_F(NineItems, LayoutAroundPacksTheRow)
{
    int rowStart = 0, rowEnd = 288;
    ASSERT_TRUE(alg.LayoutAround(144, rowStart, rowEnd, 0));
    const std::pair<int, int> expected[] = {{-73, 32}, {-41, 39}, {-2, 53}, {51, 61}, {112, 64},
                                            {176, 61}, {237, 53}, {290, 39}, {329, 32}};
    for (int i = 0; i < 9; ++i) {
        const RowRect& r = row.items[static_cast<size_t>(i)].current;
        EXPECT_EQ(r.left, expected[i].first) << i;
        EXPECT_EQ(r.width, expected[i].second) << i;
        EXPECT_EQ(r.height, expected[i].second) << i;
        EXPECT_EQ(r.top, 64 - expected[i].second) << i;
    }
    EXPECT_EQ(rowStart, -73);
    EXPECT_EQ(rowEnd, 361);
}

TEST_F(NineItems, LayoutCenteredPushesTheRestOut)
{
    row.halfGrowthRoom = (436 - 288) / 2;
    int rowStart = 0, rowEnd = 288;
    ASSERT_TRUE(alg.LayoutCentered(144, rowStart, rowEnd, 0));
    EXPECT_EQ(row.items[0].current, (RowRect{-74, 32, 32, 32}));
    EXPECT_EQ(row.items[8].current, (RowRect{330, 32, 32, 32}));
    EXPECT_EQ(row.items[4].current, (RowRect{112, 0, 64, 64}));
    EXPECT_EQ(row.items[1].current, (RowRect{-41, 25, 39, 39}));
    EXPECT_EQ(rowStart, -74);
    EXPECT_EQ(rowEnd, 362);
}

TEST_F(NineItems, LayoutFromBeforeTheFirstItem)
{
    // The first item removed: the row starts beyond the inset, the pointer lies before it.
    for (auto& item : row.items)
        item.target.left += 40;
    row.ResetCurrent();
    int rowStart = 40, rowEnd = 328;
    ASSERT_TRUE(alg.LayoutAround(20, rowStart, rowEnd, 10));
    // Zoomed about its own left edge, which stays put.
    EXPECT_EQ(row.items[0].current, (RowRect{40, 1, 63, 63}));
    EXPECT_EQ(rowStart, 40);
}

TEST_F(NineItems, WithoutMagnificationNothingZooms)
{
    row.magnification = false;
    int rowStart = 0, rowEnd = 288;
    EXPECT_FALSE(alg.LayoutAround(144, rowStart, rowEnd, 0));
    EXPECT_FALSE(alg.LayoutCentered(144, rowStart, rowEnd, 0));
    EXPECT_EQ(alg.MaxExtent(), 288);
    PlainRow empty;
    AlgMagnification none(empty);
    EXPECT_FALSE(none.LayoutAround(10, rowStart, rowEnd, 0));
    EXPECT_EQ(none.MaxExtent(), 0);
}

TEST(Magnification, IndexSearchesWithAGap)
{
    // Three items of 32 with gap 4:  [0..32] gap [36..68] gap [72..104]
    // Spans: the first has no lead, the last no trail; the others take half the gap on each side.
    PlainRow row;
    row.Fill(3, 32, 4);
    AlgMagnification alg(row);
    const std::pair<int, int> indexAt[] = {{-1, -1}, {0, 0}, {33, 0}, {35, 1}, {70, 1},
                                           {71, 2}, {104, 2}, {105, 2}, {500, 2}};
    for (auto [x, index] : indexAt)
        EXPECT_EQ(alg.IndexAt(x, false), index) << x;

    // Insert: the far half of an item's span means "after it".
    const std::pair<int, int> insertAt[] = {{-5, -1}, {17, 0}, {18, 1}, {52, 1}, {53, 2}, {87, 2}, {88, 3}};
    for (auto [x, index] : insertAt)
        EXPECT_EQ(alg.InsertIndexAt(x, 0, 2, false), index) << x;

    // Drop: the outer two fifths point before or after the item, the middle fifth at it.
    const std::pair<int, int> dropAt[] = {{48, 0}, {49, 1}, {55, 1}, {56, 2}};
    for (auto [x, index] : dropAt)
        EXPECT_EQ(alg.DropIndexAt(x, 0, 2, false), index) << x;
    row.visible[1] = false; // the dragged item's gap takes the whole span
    EXPECT_EQ(alg.DropIndexAt(40, 0, 2, false), 1);
    EXPECT_EQ(alg.DropIndexAt(65, 0, 2, false), 1);

    // Current rectangles are searched when asked for.
    row.items[0].current.left = 200;
    EXPECT_EQ(alg.IndexAt(10, false), 0);
}
