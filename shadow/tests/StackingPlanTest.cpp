// The plan of a restacking pass: which windows are raised, bottom first, on a screen that
// shows windows just shown or raised in front of all others.
#include <gtest/gtest.h>

#include <vector>

#include "StackingPlan.h"

namespace {

// Wanted order, top first. The edge E (out of place) lies at x 0..10; T, its target, at
// 5..50 overlaps it; A at 40..60 overlaps T only; F at 100..120 overlaps nothing; L at
// 0..10 lies below E and overlaps it.
//
//   A          [40 ... 60]
//   F                          [100 .. 120]
//   T    [5 ........ 50]
//   E  [0..10]
//   L  [0..10]
const RECT kA{40, 0, 60, 10}, kF{100, 0, 120, 10}, kT{5, 0, 50, 10}, kE{0, 0, 10, 10}, kL{0, 0, 10, 10};

TEST(StackingPlanTest, RaisesTheOutOfPlaceAndWhatMustStayInFrontOfThem) {
    struct Case {
        const char* name;
        std::vector<StackedWindow> wanted;
        std::vector<size_t> raised;
    } cases[] = {
        {"nothing out of place", {{kA, false}, {kT, false}, {kE, false}}, {}},
        {"an edge alone at the top", {{kE, true}, {kF, false}}, {0}},
        {"the edge, its target over it, and what covers the target; not the window beside",
         {{kA, false}, {kF, false}, {kT, false}, {kE, true}, {kL, false}},
         {3, 2, 0}},
        {"a window above that overlaps nothing raised stays",
         {{kF, false}, {kE, true}},
         {1}},
        {"two out of place, bottom first", {{kE, true}, {kF, false}, {kT, true}}, {2, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanScreenRaises(c.wanted), c.raised) << c.name;
}

}  // namespace
