// The picker's window-free parts: the colour table, arrow navigation, the popup's
// geometry and placement, hit testing and the cell of a colour.
#include <gtest/gtest.h>

#include "settings/ColorPickerModel.h"

using namespace WTL;

namespace {

// Every check passes plain values to the model and compares the plain values returned, so no test
// creates a window or depends on another having run. What ties them together is the cell number: 0
// to 39 count along the rows of an 8 by 5 grid, and CELL_AUTOMATIC, CELL_MORE_COLORS and CELL_NONE
// stand for the places outside it. The table gives a cell its colour, navigation moves from cell
// to cell, the geometry turns cells into rectangles and points back into cells, and the colour
// lookup goes from a colour to its cell.
TEST(StandardColorTable, FortyEntriesWhoseColoursMatchTheirChannels)
{
    struct Row
    {
        int index;
        const wchar_t* name;
        BYTE r, g, b;
    };
    const Row rows[] = {{0, L"Black", 0, 0, 0},          {1, L"Brown", 165, 42, 0},
                        {4, L"Dark Teal", 0, 0, 94},     {9, L"Orange", 255, 104, 32},
                        {16, L"Red", 255, 0, 0},          {29, L"Skyblue", 192, 255, 255},
                        {35, L"Pale green ", 152, 251, 152}, {37, L"Pale blue", 104, 131, 139},
                        {39, L"White", 255, 255, 255}};
    // Forty fills 8 columns by 5 rows exactly; the navigation cases below count on 39 being the
    // last cell.
    EXPECT_EQ(sizeof(StandardColorTable) / sizeof(StandardColorTable[0]), 40u);
    for (const Row& row : rows) {
        // The comparison is exact, so the space at the end of "Pale green " belongs to the
        // expected name.
        EXPECT_STREQ(StandardColorTable[row.index].name, row.name) << row.index;
        EXPECT_EQ(StandardColorTable[row.index].color, RGB(row.r, row.g, row.b)) << row.index;
    }
    // A COLORREF keeps red in its lowest byte: 165, 42, 0 is A5, 2A, 00 and reads 0x002AA5. Entry
    // 13 is therefore pure blue, not red.
    EXPECT_EQ(StandardColorTable[1].color, 0x002AA5u);
    EXPECT_EQ(StandardColorTable[13].color, 0xFF0000u);
}

TEST(ColorPickerNavigate, ArrowsWithAndWithoutTheTextEntries)
{
    struct Case
    {
        int from;
        UINT key;
        // Which of the two text entries the popup has; an absent one must be skipped, never
        // returned.
        bool automatic, more;
        int to;
    };
    const int A = CELL_AUTOMATIC, M = CELL_MORE_COLORS, N = CELL_NONE;
    // Left and Right walk a ring of Automatic, 0 to 39, More Colors; Up and Down move by 8 inside
    // the grid. A step that leaves the grid goes to the neighbouring text entry, whatever the
    // column: 32 + 8 = 40 is past 39, so it gives M, or A without "More Colors...", or 0 with
    // neither.
    const Case cases[] = {
        // Both entries present.
        {N, VK_RIGHT, true, true, A}, {N, VK_DOWN, true, true, A}, {N, VK_LEFT, true, true, M},
        {N, VK_UP, true, true, M},     {A, VK_RIGHT, true, true, 0}, {A, VK_DOWN, true, true, 0},
        {A, VK_LEFT, true, true, M},   {A, VK_UP, true, true, M},    {M, VK_RIGHT, true, true, A},
        {M, VK_DOWN, true, true, A},   {M, VK_LEFT, true, true, 39}, {M, VK_UP, true, true, 39},
        {0, VK_LEFT, true, true, A},   {0, VK_UP, true, true, A},    {0, VK_RIGHT, true, true, 1},
        {0, VK_DOWN, true, true, 8},   {7, VK_RIGHT, true, true, 8}, {7, VK_UP, true, true, A},
        {7, VK_DOWN, true, true, 15},  {32, VK_DOWN, true, true, M}, {32, VK_UP, true, true, 24},
        {39, VK_RIGHT, true, true, M}, {39, VK_LEFT, true, true, 38}, {39, VK_DOWN, true, true, M},
        // No "Automatic".
        {N, VK_RIGHT, false, true, 0}, {M, VK_RIGHT, false, true, 0}, {0, VK_LEFT, false, true, M},
        {7, VK_UP, false, true, M},    {N, VK_LEFT, false, true, M},
        // No "More Colors...".
        {N, VK_LEFT, true, false, 39}, {A, VK_LEFT, true, false, 39}, {39, VK_RIGHT, true, false, A},
        {32, VK_DOWN, true, false, A}, {N, VK_RIGHT, true, false, A},
        // Neither: only the grid, cycling.
        {N, VK_RIGHT, false, false, 0}, {N, VK_LEFT, false, false, 39}, {39, VK_RIGHT, false, false, 0},
        {0, VK_LEFT, false, false, 39}, {32, VK_DOWN, false, false, 0}, {7, VK_UP, false, false, 39},
        {7, VK_DOWN, false, false, 15},
        // Other keys change nothing.
        {5, VK_HOME, true, true, 5},   {N, 'A', true, true, N},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorPickerNavigate(c.from, c.key, c.automatic, c.more), c.to)
            << "from " << c.from << " key " << c.key << " automatic " << c.automatic << " more " << c.more;
    }
}

// With text entries 60 x 13 pixels (70 x 23 with borders and margins) and edges of 2:
//   +--------------------- 144 ---------------------+
//   | Automatic                      (0,0)-(144,23) |
//   | 8 x 5 cells of 18        (0,23)-(144,113)     |
//   | More Colors...           (0,113)-(144,136)    |
//   +-----------------------------------------------+  then shifted by the edge (2, 2)
TEST(ColorPickerGeometry, LayoutAndPlacementOnTheScreen)
{
    const SIZE screen = {1280, 1024};
    const SIZE edges = {2, 2};
    ColorPickerGeometry g = ColorPickerGeometry::Compute({60, 13}, true, true, {100, 200}, 24, screen, edges);
    EXPECT_EQ(g.window.left, 100);
    EXPECT_EQ(g.window.top, 200);
    EXPECT_EQ(g.window.right, 100 + 144 + 4);
    EXPECT_EQ(g.window.bottom, 200 + 136 + 4);
    // The inner rectangles are relative to the popup, not the screen: the top is 2 although the
    // window starts at 200.
    EXPECT_EQ(g.automaticRect.top, 2);
    EXPECT_EQ(g.automaticRect.bottom, 25);
    EXPECT_EQ(g.cellsRect.left, 2);
    EXPECT_EQ(g.cellsRect.top, 25);
    EXPECT_EQ(g.cellsRect.bottom, 25 + 90);
    EXPECT_EQ(g.moreColorsRect.bottom, 115 + 23);

    // A wide text widens the popup and centres the grid.
    ColorPickerGeometry wide = ColorPickerGeometry::Compute({190, 13}, true, true, {0, 0}, 24, screen, edges);
    // 190 + 10 for borders and margins is 200, more than the grid's 144, so the text decides the
    // width.
    EXPECT_EQ(wide.window.right - wide.window.left, 200 + 4);
    EXPECT_EQ(wide.cellsRect.left, 2 + (200 - 144) / 2);

    // Right edge: moved left by the overflow.
    ColorPickerGeometry right = ColorPickerGeometry::Compute({60, 13}, true, true, {1200, 100}, 24, screen, edges);
    EXPECT_EQ(right.window.right, 1280);
    // 1200 + 148 = 1348 is 68 past the screen's 1280, so the left edge becomes 1132.
    EXPECT_EQ(right.window.left, 1280 - 148);
    // Left edge: moved right to 0.
    ColorPickerGeometry left = ColorPickerGeometry::Compute({60, 13}, true, true, {-30, 100}, 24, screen, edges);
    EXPECT_EQ(left.window.left, 0);
    // Bottom: opens upward, ending at the top of its 24 pixels high button.
    ColorPickerGeometry bottom = ColorPickerGeometry::Compute({60, 13}, true, true, {100, 950}, 24, screen, edges);
    // The y passed in is the button's lower edge. 950 + 140 = 1090 would pass 1024, so the popup
    // spans 786 to 926 and leaves the button uncovered.
    EXPECT_EQ(bottom.window.bottom, 950 - 24);
    EXPECT_EQ(bottom.window.bottom - bottom.window.top, 140);

    // No texts: the grid only, 144 wide plus the edges.
    ColorPickerGeometry grid = ColorPickerGeometry::Compute({60, 13}, false, false, {10, 10}, 24, screen, edges);
    // The text size is still passed but must not count once both entries are off.
    EXPECT_EQ(grid.window.right - grid.window.left, 148);
    EXPECT_EQ(grid.window.bottom - grid.window.top, 94);
    EXPECT_EQ(grid.automaticRect.bottom - grid.automaticRect.top, 0);
    EXPECT_EQ(grid.moreColorsRect.bottom - grid.moreColorsRect.top, 0);
}

TEST(ColorPickerGeometry, CellAtAndCellRectAgree)
{
    ColorPickerGeometry g = ColorPickerGeometry::Compute({60, 13}, true, true, {0, 0}, 24, {1280, 1024}, {2, 2});
    for (int cell = 0; cell < 40; ++cell) {
        RECT r;
        // Asserted, not expected, because r is uninitialized and holds nothing usable if the call
        // fails.
        ASSERT_TRUE(g.CellRect(cell, &r));
        EXPECT_EQ(r.right - r.left, 18);
        EXPECT_EQ(g.CellAt({r.left, r.top}), cell);
        // Right and bottom lie just outside a RECT, so the last pixel inside is one less; cell 0
        // covers (2,25) to (19,42).
        EXPECT_EQ(g.CellAt({r.right - 1, r.bottom - 1}), cell);
    }
    RECT r;
    ASSERT_TRUE(g.CellRect(CELL_AUTOMATIC, &r));
    EXPECT_EQ(g.CellAt({r.left + 5, r.top + 5}), CELL_AUTOMATIC);
    ASSERT_TRUE(g.CellRect(CELL_MORE_COLORS, &r));
    EXPECT_EQ(g.CellAt({r.left + 5, r.top + 5}), CELL_MORE_COLORS);
    EXPECT_FALSE(g.CellRect(CELL_NONE, &r));
    EXPECT_FALSE(g.CellRect(40, &r));
    EXPECT_EQ(g.CellAt({0, 0}), CELL_NONE); // the frame
    EXPECT_EQ(g.CellAt({500, 50}), CELL_NONE);

    // A partly filled last row answers nothing past the last cell.
    ColorPickerGeometry partial =
        ColorPickerGeometry::Compute({0, 0}, false, false, {0, 0}, 24, {1280, 1024}, {0, 0}, 35);
    // 35 cells are four full rows and three more. Point (37,73) is column 2 of row 4, so 4 * 8 + 2
    // = 34; one column further would be 35, which does not exist.
    EXPECT_EQ(partial.CellAt({18 * 2 + 1, 18 * 4 + 1}), 34);
    EXPECT_EQ(partial.CellAt({18 * 3 + 1, 18 * 4 + 1}), CELL_NONE);
}

TEST(ColorPickerIndexOfColor, AutomaticTableAndUnknown)
{
    EXPECT_EQ(ColorPickerIndexOfColor(ColorAutomatic, true, true), CELL_AUTOMATIC);
    // Without an "Automatic" entry that colour is treated like one missing from the table.
    EXPECT_EQ(ColorPickerIndexOfColor(ColorAutomatic, false, true), CELL_MORE_COLORS);
    EXPECT_EQ(ColorPickerIndexOfColor(RGB(0, 0, 255), true, true), 13);
    EXPECT_EQ(ColorPickerIndexOfColor(RGB(1, 2, 3), true, true), CELL_MORE_COLORS);
    EXPECT_EQ(ColorPickerIndexOfColor(RGB(1, 2, 3), true, false), CELL_NONE);
}

// The order of the arguments matters: the first weighs 207 and the second 48. The weights add up
// to 255 but are divided by 256, so even white mixed with white gives 65025 / 256 = 254.
TEST(ColorPickerPickedFill, MixesPerChannelAndTruncates)
{
    // (207 * 255 + 48 * 0) / 256 = 206; (207 * 0 + 48 * 255) / 256 = 47; (207*100+48*200)/256 = 118.
    EXPECT_EQ(ColorPickerPickedFill(RGB(255, 0, 100), RGB(0, 255, 200)), RGB(206, 47, 118));
    EXPECT_EQ(ColorPickerPickedFill(RGB(255, 255, 255), RGB(255, 255, 255)), RGB(254, 254, 254));
}

} // namespace
