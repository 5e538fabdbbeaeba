// The view's pure rules: tiling, group stepping, digit labels, arrow choice, monitor
// assignment and the collection progress.
#include "ViewRules.h"

#include <gtest/gtest.h>

// Checks the view's rules as plain functions on hand-picked values: each expected result can be
// worked out on paper, no window is opened, and the tests share no state, so they can run in any
// order. Several results are indexes into the list passed in, which makes the order of that list
// part of what is tested.
TEST(ViewRulesTest, TilingTable)
{
    const RECT work{100, 50, 1300, 950}; // 1200 × 900, not at the origin
    // Six is one past the largest supported count and must give an empty list rather than a
    // partial tiling.
    for (int n = 1; n <= 6; ++n)
    {
        SCOPED_TRACE(n);
        const std::vector<RECT> rects = TileRects(work, n);
        ASSERT_EQ(rects.size(), n <= 5 ? static_cast<size_t>(n) : 0u);
        for (const RECT& r : rects)
        {
            EXPECT_GE(r.left, work.left);
            EXPECT_GE(r.top, work.top);
            EXPECT_LE(r.right, work.right);
            EXPECT_LE(r.bottom, work.bottom);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
            {
                RECT overlap;
                // IntersectRect reports no overlap for rectangles that only share an edge, so
                // tiles may touch.
                EXPECT_FALSE(IntersectRect(&overlap, &rects[i], &rects[j])) << i << "," << j;
            }
    }
    const std::vector<RECT> five = TileRects(work, 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(five[i].top, 50); // three above...
    for (int i = 3; i < 5; ++i)
        EXPECT_EQ(five[i].top, 500); // ...and two below
    // The upper row splits the width in three, 1200 / 3 = 400; the lower row splits it in two, so
    // its second tile starts at 100 + 600 = 700.
    EXPECT_EQ(five[2].right - five[2].left, 400);
    EXPECT_EQ(five[4].left, 700);
    EXPECT_EQ(TileRects(work, 3)[2].left, 400); // centred: x + W / 4
}

TEST(ViewRulesTest, StepGroupWrapsAndSkipsEmptyGroups)
{
    const std::vector<int> counts = {3, 0, 2};
    struct Case
    {
        int filter, n, expected;
    };
    // The stops form the ring -1, 0, 2, with the empty group 1 left out. Three steps from -1
    // therefore visit 0, 2 and -1 again; counting the empty group would end at 2.
    const Case cases[] = {
        {-1, 1, 0}, {0, 1, 2}, {2, 1, -1}, {-1, -1, 2}, {2, -1, 0}, {0, -1, -1}, {-1, 3, -1}, {-1, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepGroupTarget(c.filter, c.n, counts), c.expected) << c.filter << " by " << c.n;
    // With every group empty, -1 is the only stop left, and the search for a filled group must
    // still end.
    EXPECT_EQ(StepGroupTarget(-1, 1, {0, 0}), -1);
}

// With filter -1 the second argument decides, otherwise the third: 12 is too many in the second
// case but is ignored in the third, where the group holds 3. Ten still fit the digits 0 to 9.
TEST(ViewRulesTest, DigitLabels)
{
    EXPECT_TRUE(ShowsDigitLabels(-1, 10, 0));
    EXPECT_FALSE(ShowsDigitLabels(-1, 12, 0));
    EXPECT_TRUE(ShowsDigitLabels(1, 12, 3));
    EXPECT_FALSE(ShowsDigitLabels(1, 3, 11));
}

TEST(ViewRulesTest, ArrowChoiceCosts)
{
    const RECT work{0, 0, 1280, 1024};
    // From (500, 500): (300, 500) costs 200 to the left; (450, 540) costs 50 + 160 = 210.
    const std::vector<POINT> centres = {{300, 500}, {450, 540}, {700, 510}, {500, 300}, {2000, 500}, {500, 500}};
    // The last centre equals the starting point and would win at cost 0 if points not strictly
    // ahead were allowed.
    EXPECT_EQ(ChooseByArrow(VK_LEFT, {500, 500}, centres, work), 0);
    EXPECT_EQ(ChooseByArrow(VK_RIGHT, {500, 500}, centres, work), 2); // (2000, 500) lies off the area
    EXPECT_EQ(ChooseByArrow(VK_UP, {500, 500}, centres, work), 3);
    EXPECT_EQ(ChooseByArrow(VK_DOWN, {500, 500}, centres, work), 1); // 4 × 50 + 40 beats 4 × 200 + 10
    EXPECT_EQ(ChooseByArrow(VK_LEFT, {0, 0}, centres, work), -1);
    // Equal costs: the first from the front wins.
    EXPECT_EQ(ChooseByArrow(VK_RIGHT, {0, 0}, {{10, 0}, {10, 0}}, work), 0);
}

TEST(ViewRulesTest, NearestCentreMonitorWithATie)
{
    MonitorRect left, right;
    left.centerX = 640;
    left.centerY = 512;
    right.centerX = 1920;
    right.centerY = 512;
    EXPECT_EQ(NearestMonitor({100, 100}, {left, right}), 0);
    EXPECT_EQ(NearestMonitor({1700, 900}, {left, right}), 1);
    EXPECT_EQ(NearestMonitor({1280, 512}, {left, right}), 0); // a tie goes to the first
    // The same point with the list reversed: the tie, 640 either way, follows list order, not
    // screen position.
    EXPECT_EQ(NearestMonitor({1280, 512}, {right, left}), 0);
}

TEST(ViewRulesTest, ProgressIsClampedAt75)
{
    EXPECT_EQ(CollectionProgress(0, 10), 0);
    // 5 × 75 / 10 is 37.5, cut down to 37.
    EXPECT_EQ(CollectionProgress(5, 10), 37);
    EXPECT_EQ(CollectionProgress(10, 10), 75);
    EXPECT_EQ(CollectionProgress(14, 10), 75);
    // A total of zero must not be divided by.
    EXPECT_EQ(CollectionProgress(3, 0), 0);
}
