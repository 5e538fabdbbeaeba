// MiniatureLayout on plain records: overlap removal, the shrinking loop and its bounds,
// window arrangement and off-screen placement.
#include "MiniatureLayout.h"

#include <gtest/gtest.h>

namespace
{
LayoutRecord Record(int x, int y, int w, int h)
{
    return LayoutRecord{nullptr, x, y, w, h, 0};
}

struct CountingProgress : LayoutProgress
{
    int steps = 0;
    void Step() override { ++steps; }
};

// Sums the cost of each record at its own place, so an overlapping pair counts from both sides. A
// record without overlap contributes -0.01, so a total of at most 0.1 means that practically
// nothing overlaps.
double TotalCost(const MiniatureLayout& layout)
{
    double total = 0;
    for (size_t i = 0; i < layout.records.size(); ++i)
        total += layout.OverlapCost(i, layout.records[i].x, layout.records[i].y);
    return total;
}

// Checks the gap independently of OverlapCost. The comparisons are strict, so rectangles exactly
// `padding` apart do not intersect.
bool Intersect(const LayoutRecord& a, const LayoutRecord& b, int padding)
{
    return a.x < b.x + b.w + padding && b.x < a.x + a.w + padding && a.y < b.y + b.h + padding &&
           b.y < a.y + a.h + padding;
}

void ExpectSame(const LayoutRecord& actual, int x, int y, int w, int h)
{
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
    EXPECT_EQ(actual.w, w);
    EXPECT_EQ(actual.h, h);
}
} // namespace

TEST(MiniatureLayoutTest, WindowsApartKeepTheirPlaceAndOneRecordCostsNothing)
{
    MiniatureLayout layout(0, 0, 1920, 1080);
    layout.records = {Record(100, 100, 500, 400), Record(700, 100, 500, 400)};
    CountingProgress progress;
    layout.Run(&progress);
    ExpectSame(layout.records[0], 100, 100, 500, 400);
    ExpectSame(layout.records[1], 700, 100, 500, 400);
    // The gap from 600 to 700 is wider than the spacing, so no scaling step may run.
    EXPECT_EQ(progress.steps, 0);

    MiniatureLayout single(0, 0, 1920, 1080);
    single.records = {Record(10, 20, 300, 200)};
    // With no other record there is no overlap area, and only the constant -0.01 remains.
    EXPECT_DOUBLE_EQ(single.OverlapCost(0, 10, 20), -0.01);
    EXPECT_FALSE(single.RemoveOverlaps());
    single.Run(nullptr);
    ExpectSame(single.records[0], 10, 20, 300, 200);
}

TEST(MiniatureLayoutTest, TouchingRectanglesOverlapByTheSpacing)
{
    MiniatureLayout layout(0, 0, 1920, 1080);
    layout.records = {Record(0, 0, 100, 100), Record(100, 0, 100, 100)};
    // The spacing of 5 widens the reach: in x it is 100 + 5 - 100 = 5, in y 100 + 5 - 0 = 105, so
    // the cost is 525 - 0.01.
    EXPECT_DOUBLE_EQ(layout.OverlapCost(0, 0, 0), 5.0 * 105 - 0.01);
}

TEST(MiniatureLayoutTest, TwoFullScreenWindowsEndApartInsideTheArea)
{
    MiniatureLayout layout(0, 0, 1920, 1080);
    layout.records = {Record(0, 0, 1920, 1080), Record(0, 0, 1920, 1080)};
    CountingProgress progress;
    layout.Run(&progress);
    // Two windows of the area's full size cannot lie side by side unscaled, so at least one step
    // is needed.
    EXPECT_GT(progress.steps, 0);
    EXPECT_LE(TotalCost(layout), 0.1);
    for (const LayoutRecord& r : layout.records)
    {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 1920);
        EXPECT_LE(r.y + r.h, 1080);
        // Rules out a solution that avoids the overlap by shrinking a window to nothing.
        EXPECT_GT(r.w, 0);
    }
    EXPECT_FALSE(Intersect(layout.records[0], layout.records[1], layout.spacing));
}

TEST(MiniatureLayoutTest, LargerThanTheAreaIsShrunkInsideIt)
{
    // The area is 1000 x 800. A margin of 80 is taken off each dimension before scaling, which
    // gives the 920 and 720 used below.
    MiniatureLayout layout(100, 50, 1100, 850);
    layout.records = {Record(-200, -300, 2200, 1800)};
    layout.Run(nullptr);
    // Scaled by min(920 / 2200, 720 / 1800) = 0.4; about its centre at the left and top
    // edges it would reach past the right and bottom ones, so it ends at them.
    ExpectSame(layout.records[0], 1100 - 880, 850 - 720, 880, 720);
}

TEST(MiniatureLayoutTest, EnlargedMiniaturesStayInsideTheArea)
{
    struct Case
    {
        const char* name;
        RECT area;
        std::vector<LayoutRecord> records;
    };
    // Four program windows that the search cannot part without scaling; their area is small,
    // so the first scaling step enlarges them about their centres.
    const std::vector<LayoutRecord> four = {Record(220, 100, 660, 440), Record(560, 30, 370, 260),
                                            Record(110, 10, 340, 220), Record(0, 360, 710, 380)};
    std::vector<LayoutRecord> shifted = four;
    // Moved by the same offset as the area, so both cases pose the same problem. Code that took 0
    // for the area's edge would fail only in the second.
    for (LayoutRecord& r : shifted)
    {
        r.x += 1280;
        r.y += 100;
    }
    const Case cases[] = {
        {"on the primary monitor", {0, 0, 1280, 1024}, four},
        {"on a monitor away from the origin", {1280, 100, 2560, 1124}, shifted},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MiniatureLayout layout(c.area.left, c.area.top, c.area.right, c.area.bottom);
        layout.records = c.records;
        layout.Run(nullptr);
        EXPECT_LE(TotalCost(layout), 0.1);
        for (const LayoutRecord& r : layout.records)
        {
            EXPECT_GE(r.x, c.area.left);
            EXPECT_GE(r.y, c.area.top);
            EXPECT_LE(r.x + r.w, c.area.right);
            EXPECT_LE(r.y + r.h, c.area.bottom);
            // The enlargement is capped at the area's width less the margin of 80, here 1200.
            EXPECT_LE(r.w, c.area.right - c.area.left - 80);
        }
    }
}

TEST(MiniatureLayoutTest, DegenerateSetsTerminate)
{
    // Thirty 1 × 1 windows at one spot under a full-screen window: they end as 0 × 0
    // records that can only reach the area's edges, where they still overlap.
    MiniatureLayout crowd(0, 0, 1920, 1080);
    for (int i = 0; i < 30; ++i)
        crowd.records.push_back(Record(500, 500, 1, 1));
    crowd.records.push_back(Record(0, 0, 1920, 1080));
    CountingProgress progress;
    // The point is that this call returns. The remaining overlap is not checked, because records
    // at the edges cannot resolve it.
    crowd.Run(&progress);
    EXPECT_GT(progress.steps, 0);

    // Very thin windows truncated to zero width: no infinite first scale factor.
    MiniatureLayout thin(0, 0, 1920, 1080);
    thin.records = {Record(300, 0, 1, 5000), Record(300, 0, 1, 5000)};
    // The height allows a factor of 1000 / 5000 = 0.2, which turns the width of 1 into 0 and the
    // height into 1000. Without width the records cover no area, so the cost check passes too.
    thin.Run(nullptr);
    for (const LayoutRecord& r : thin.records)
    {
        EXPECT_EQ(r.w, 0);
        EXPECT_GE(r.h, 0);
        EXPECT_LE(r.h, 1000);
    }
    EXPECT_LE(TotalCost(thin), 0.1);
}

TEST(MiniatureLayoutTest, ArrangeWindowRecordsSeparatesOverlappingWindows)
{
    std::vector<WindowRecord> windows(3);
    // Each window is 500 x 400 and shifted by only 50 and 20, so every pair overlaps at first.
    // Side by side they need 1500 of the 1920 pixels, so they can be parted without scaling.
    windows[0].rect = RECT{100, 100, 600, 500};
    windows[1].rect = RECT{150, 120, 650, 520};
    windows[2].rect = RECT{200, 140, 700, 540};
    MiniatureLayout layout(0, 0, 1920, 1080);
    layout.ArrangeWindowRecords(windows);
    for (size_t i = 0; i < windows.size(); ++i)
    {
        EXPECT_EQ(windows[i].rect.right - windows[i].rect.left, 500) << i; // never scaled
        for (size_t j = i + 1; j < windows.size(); ++j)
        {
            RECT overlap;
            // IntersectRect reports nothing for rectangles that merely touch, so no gap is
            // demanded here.
            EXPECT_FALSE(IntersectRect(&overlap, &windows[i].rect, &windows[j].rect)) << i << j;
        }
    }
}

TEST(MiniatureLayoutTest, PlaceOffscreenTable)
{
    MonitorRect primary;
    // The work area equals the whole monitor, so the result does not depend on which of the two is
    // used.
    primary.work = RECT{0, 0, 1920, 1080};
    primary.monitor = primary.work;
    MonitorRect second;
    second.work = RECT{1920, 0, 3200, 1024};
    second.monitor = second.work;
    struct Case
    {
        const char* name;
        RECT rect;
        std::vector<MonitorRect> monitors;
        POINT expected;
    };
    // The expected point is the new top left corner. Leaving at the left takes the width off as
    // well, 0 - 400 = -400, so the right side ends at 0; at the bottom and right the corner lies
    // on the edge itself, 1080 or 3200. One coordinate changes and the other keeps its value.
    const Case cases[] = {
        {"horizontal when y is not much nearer", {100, 700, 500, 1000}, {primary}, {-400, 700}},
        {"vertical when x is much further", {800, 900, 1200, 1000}, {primary}, {800, 1080}},
        {"the right edge of the second monitor", {3000, 400, 3100, 500}, {primary, second}, {3200, 400}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const POINT p = MiniatureLayout::PlaceOffscreen(c.rect, c.monitors);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}
