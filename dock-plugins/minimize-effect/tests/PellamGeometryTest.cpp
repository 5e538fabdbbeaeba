// The rectangle arithmetic of the minimize effect: aspect fitting, stepping and alpha.
#include <gtest/gtest.h>

#include "PellamGeometry.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct FitCase {
    const char* name;
    RECT aspect;
    RECT target;
    RECT expected;
};

TEST(PellamGeometry, FitRectToAspectKeepsTheAspectOnTheTargetsLongerSide) {
    const FitCase cases[] = {
        // 800 x 600 onto a 48 x 48 item: 48 x 36, 6 px below the item's top.
        {"landscape", {100, 50, 900, 650}, {500, 900, 548, 948}, {500, 906, 548, 942}},
        {"portrait", {0, 0, 600, 800}, {0, 0, 48, 48}, {6, 0, 42, 48}},
        // Product before division: 4 * 10 / 7 = 5, where 4 * (10 / 7) would give 4.
        {"product first", {0, 0, 7, 4}, {0, 0, 10, 10}, {0, 3, 10, 8}},
        // A 0 x 0 target divides by 1: at most one pixel on the longer side.
        {"empty target", {0, 0, 800, 600}, {20, 30, 20, 30}, {20, 30, 21, 30}},
        {"empty window", {0, 0, 0, 0}, {0, 0, 48, 48}, {24, 24, 24, 24}},
        // Sizes count by absolute value: a width of -48 measures 48.
        {"negative width", {0, 0, 800, 600}, {548, 900, 500, 948}, {548, 906, 596, 942}},
        {"reversed window", {900, 650, 100, 50}, {0, 0, 48, 48}, {0, 6, 48, 42}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT fitted = pellam::FitRectToAspect(c.aspect, c.target);
        EXPECT_TRUE(SameRect(fitted, c.expected))
            << fitted.left << "," << fitted.top << "," << fitted.right << "," << fitted.bottom;
    }
}

TEST(PellamGeometry, InterpolateRectTruncatesTowardZero) {
    const RECT start{0, 0, 10, 10};
    const RECT end{-3, 3, 7, 13};
    // -3 * 1 / 2 is -1 (not -2), 3 * 1 / 2 is 1.
    EXPECT_TRUE(SameRect(pellam::InterpolateRect(start, end, 1, 2), RECT{-1, 1, 9, 11}));
    EXPECT_TRUE(SameRect(pellam::InterpolateRect(start, end, 0, 8), start));
    EXPECT_TRUE(SameRect(pellam::InterpolateRect(start, end, 8, 8), end));
}

TEST(PellamGeometry, AlphaFallsByAnEighthEveryThirdStep) {
    const int expected[] = {255, 255, 255, 223, 223, 223, 191, 191, 191};
    for (int step = 0; step < 9; ++step)
        EXPECT_EQ(pellam::FrameAlpha(step, 8), expected[step]) << "step " << step;
}

}  // namespace
