// Pure rules of the shadow tool: derived paths, tray menu states, edge geometry and
// edge existence.
#include <gtest/gtest.h>

#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ShadowGeometry.h"

namespace {

// These tests need no window: they hand plain values to functions and compare the results with
// tables. The groups are independent of each other and cover file paths beside the program, the
// states of tray menu items and the rectangles of the four shadow edges.
TEST(ProgramPathsTest, SiblingPathsAndFolder) {
    struct Case {
        const char* program;
        const char* ini;
    } cases[] = {
        {"C:\\Tools\\Sorvel.exe", "C:\\Tools\\Sorvel.ini"},
        {"C:\\Tools\\Sorvel", "C:\\Tools\\Sorvel.ini"},
        {"C:\\Tools\\my.prog.exe", "C:\\Tools\\my.prog.ini"},
        {"C:\\v1.2\\Sorvel", "C:\\v1.2\\Sorvel.ini"},
    };
    // The extension begins at the last dot of the file name: "my.prog.exe" loses just ".exe". A
    // dot in a folder name does not count, so "C:\v1.2\Sorvel" gets the ending appended.
    for (const Case& c : cases) {
        char out[MAX_PATH];
        ASSERT_TRUE(DeriveSiblingPath(c.program, ".ini", out, sizeof out));
        EXPECT_STREQ(out, c.ini);
    }
    char dll[MAX_PATH], small[8], folder[MAX_PATH];
    DeriveSiblingPath("C:\\Tools\\Sorvel.exe", ".dll", dll, sizeof dll);
    EXPECT_STREQ(dll, "C:\\Tools\\Sorvel.dll");
    // The result needs 19 characters and a terminator, which 8 bytes can't hold. The function then
    // reports failure instead of passing off a cut path as good.
    EXPECT_FALSE(DeriveSiblingPath("C:\\Tools\\Sorvel.exe", ".dll", small, sizeof small));
    ProgramFolder("C:\\Tools\\Sorvel.exe", folder, sizeof folder);
    EXPECT_STREQ(folder, "C:\\Tools");
}

TEST(TrayMenuTest, ItemStatesFollowEffectsAndDialogs) {
    const UINT grey = MFS_DISABLED | MFS_GRAYED;
    // Settings are open only with effects on and no dialog showing. The language item is greyed
    // when either condition fails, the effects item just while a dialog is open. The check mark
    // means that effects are off, and it combines with grey as the last row shows.
    struct Case {
        bool effects, sheet, language;
        bool settings;
        UINT languageState, effectsState;
    } cases[] = {
        {true, false, false, true, 0, 0},
        {false, false, false, false, grey, MFS_CHECKED},
        {true, true, false, false, grey, grey},
        {true, false, true, false, grey, grey},
        {false, true, false, false, grey, grey | MFS_CHECKED},
    };
    for (const Case& c : cases) {
        TrayMenuStates states = ComputeTrayMenuStates(c.effects, c.sheet, c.language);
        EXPECT_EQ(states.settingsEnabled, c.settings);
        EXPECT_EQ(states.languageState, c.languageState);
        EXPECT_EQ(states.effectsState, c.effectsState);
    }
}

// Target (100, 100) 400 x 300; edges drawn around it:
//
//   (70,80) +--------------- TOP 460 x 30 -------------+
//           |  +------------ target ------------+      |
//   LEFT    |  |                                |      | RIGHT
//   30x320  |  +--------------------------------+      | 30x320
//   (70,400)+-------------- BOTTOM 460 x 30 ------------+
TEST(EdgeGeometryTest, EdgeRectangles) {
    // In the third row the fifth offset, 5, pushes the edges in under the target. LEFT becomes 10
    // + 5 = 15 wide and 300 - 5 + 10 = 305 high, RIGHT starts at 500 - 5 = 495, BOTTOM at 400 - 5
    // = 395 with a height of 15 + 5 = 20. TOP takes its height from the bottom offset, not from
    // the top one: 30 in the first row, although the top offset there is 20.
    struct Case {
        EdgeOffsets offsets;
        EdgeRect left, right, bottom, top;
    } cases[] = {
        {{30, 30, 30, 20, 0}, {70, 80, 30, 320}, {500, 80, 30, 320}, {70, 400, 460, 30}, {70, 80, 460, 30}},
        {{-15, -15, 5, -15, 0}, {115, 115, -15, 285}, {500, 115, -15, 285}, {115, 400, 370, 5}, {115, 115, 370, 5}},
        {{10, 10, 15, 10, 5}, {90, 90, 15, 305}, {495, 90, 15, 305}, {90, 395, 420, 20}, {90, 90, 420, 20}},
    };
    for (const Case& c : cases) {
        EdgeRect rects[4];
        ComputeEdgeRects(100, 100, 400, 300, c.offsets, rects);
        // The order has to match the order in which ComputeEdgeRects fills its array, because both
        // are walked with the same index.
        const EdgeRect* expected[4] = {&c.left, &c.right, &c.bottom, &c.top};
        for (int edge = 0; edge < 4; ++edge) {
            EXPECT_EQ(rects[edge].x, expected[edge]->x) << edge;
            EXPECT_EQ(rects[edge].y, expected[edge]->y) << edge;
            EXPECT_EQ(rects[edge].width, expected[edge]->width) << edge;
            EXPECT_EQ(rects[edge].height, expected[edge]->height) << edge;
        }
    }
    // A 16 x 16 target with the smallest offsets and I = 5: TOP and BOTTOM are
    // L + w + R = -14 wide and LEFT is h - I + T = -4 high: none can be shown.
    EdgeRect rects[4];
    ComputeEdgeRects(0, 0, 16, 16, {-15, -15, 5, -15, 5}, rects);
    // Negative sizes are a legal result of the computation, so callers have to ask EdgeHasArea
    // before they show an edge.
    EXPECT_FALSE(EdgeHasArea(rects[EDGE_TOP]));
    EXPECT_FALSE(EdgeHasArea(rects[EDGE_LEFT]));
    EXPECT_FALSE(EdgeHasArea(rects[EDGE_BOTTOM]));
}

TEST(EdgeGeometryTest, EdgeExistence) {
    // A side edge exists when its offset plus the fifth one is above 0: -4 + 5 = 1 gives a left
    // edge, -5 + 5 = 0 gives no right one. BOTTOM and TOP exist in all four rows.
    struct Case {
        EdgeOffsets offsets;
        bool left, right, bottom;
    } cases[] = {
        {{30, 30, 30, 20, 0}, true, true, true},
        {{-15, 0, 5, 0, 0}, false, false, true},
        {{-15, 1, 5, 0, 0}, false, true, true},
        {{-4, -5, 5, 0, 5}, true, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EdgeExists(EDGE_LEFT, c.offsets), c.left);
        EXPECT_EQ(EdgeExists(EDGE_RIGHT, c.offsets), c.right);
        EXPECT_EQ(EdgeExists(EDGE_BOTTOM, c.offsets), c.bottom);
        EXPECT_TRUE(EdgeExists(EDGE_TOP, c.offsets));
    }
}

}  // namespace
