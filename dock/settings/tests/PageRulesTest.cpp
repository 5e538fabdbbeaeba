// The settings pages' window-free rules: margin range, radio table, the screen preview
// and its dock mark, up-down clamping, numbers typed beside the up-downs, combo lookup,
// label colours, trackbar repaints and the behaviour check list.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ZTDockLabel.h"
#include "settings/BehaviorOptionTable.h"
#include "settings/PageValues.h"
#include "settings/PositionPreview.h"
#include "settings/SheetButtonLayout.h"
#include "settings/TypedNumber.h"

using namespace settings;

namespace {

// Calls the settings pages' rules as plain functions with made-up rectangles, ids, texts and
// states, and compares the results with numbers worked out beforehand. The position number, 0 to
// 11, ties the first tests together: it picks the radio, decides whether the margin counts and
// places the dock mark in the rectangle that ComputePreviewLayout yields. The later tests cover
// values that come from controls, where unusable input gives a fixed answer such as -1 or no
// value. The tests share no state, so their order does not matter.
TEST(MarginRange, HalfOfWhatTheEdgeLeavesBesideTheDock)
{
    const RECT screen{0, 0, 1024, 768};
    // A bottom dock at its normal length: (1024 - normalLength) / 2, up to rounding.
    const int normalLength = 301;
    const RECT bottomDock{362, 700, 362 + normalLength, 768};
    // Each half is cut to a whole number on its own: 1024 / 2 = 512 and 301 / 2 = 150, which
    // leaves 362. Halving the difference instead gives (1024 - 301) / 2 = 361, so the next check
    // allows a distance of 1.
    EXPECT_EQ(MarginRange(screen, bottomDock, 4, normalLength, normalLength), 512 - 150);
    EXPECT_NEAR(MarginRange(screen, bottomDock, 4, normalLength, normalLength), (1024 - normalLength) / 2, 1);
    // Room the magnified dock needs beyond its normal length counts half.
    EXPECT_EQ(MarginRange(screen, bottomDock, 4, 501, normalLength), 100 - 150 + 512);
    // A left dock is measured along the screen's height.
    const RECT leftDock{0, 200, 60, 200 + normalLength};
    EXPECT_EQ(MarginRange(screen, leftDock, 7, normalLength, normalLength), 384 - 150);
    EXPECT_NEAR(MarginRange(screen, leftDock, 7, normalLength, normalLength), (768 - normalLength) / 2, 1);
    // Negative widths count by their size.
    const RECT flipped{663, 768, 362, 700};
    // The width here is 362 - 663 = -301. Taken by its size it gives the same 362 as the upright
    // rectangle; used with its sign, the half would be added and the result would be 662.
    EXPECT_EQ(MarginRange(screen, flipped, 3, normalLength, normalLength), 512 - 150);
}

TEST(PositionRadios, TableFollowsTheRadioGroupAndCentredPositionsIgnoreTheMargin)
{
    // The ids do not rise with the position: position 3 is 1014, position 5 is 1012, and positions
    // 9 to 11 use 1009 to 1011. A position therefore cannot be had by subtracting 1006 from the
    // id. The list must be as long as PositionCount, because the loop reads it by that count.
    const int ids[] = {1006, 1007, 1008, 1014, 1013, 1012, 1015, 1016, 1017, 1009, 1010, 1011};
    for (int position = 0; position < PositionCount; ++position) {
        EXPECT_EQ(PositionRadioIds[position], ids[position]);
        EXPECT_EQ(PositionOfRadio(ids[position]), position);
        // Centred means the middle one of each group of three, the positions where position % 3 is
        // 1.
        const bool centred = position == 1 || position == 4 || position == 7 || position == 10;
        EXPECT_EQ(IsMarginUsed(position), !centred) << position;
        EXPECT_EQ(IsHorizontalPosition(position), position <= 5) << position;
    }
    // An id outside the group gives -1, so a caller can tell it from position 0. 1005 lies just
    // below the lowest radio id.
    EXPECT_EQ(PositionOfRadio(1005), -1);
    EXPECT_EQ(PositionOfRadio(1000), -1);
}

TEST(PositionPreview, PictureIsCentredAndItsScreenLiesInsideTheFrame)
{
    // The frame is 301 by 201, odd on purpose for the halving: 301 / 2 = 150 and 201 / 2 = 100.
    // Less half the picture, 100 and 75, the picture starts at (60, 45).
    const PreviewLayout layout = ComputePreviewLayout(RECT{10, 20, 311, 221}, 200, 150);
    EXPECT_EQ(layout.imageOrigin.x, 10 + 150 - 100);
    EXPECT_EQ(layout.imageOrigin.y, 20 + 100 - 75);
    EXPECT_EQ(layout.screenArea.left, 60 + 15);
    EXPECT_EQ(layout.screenArea.top, 45 + 22);
    // The screen area is 169 by 101 and starts 15 columns and 22 rows into the 200 by 150 picture,
    // so 16 columns stay free on its right and 27 rows below it.
    EXPECT_EQ(layout.screenArea.right - layout.screenArea.left, 200 - 31);
    EXPECT_EQ(layout.screenArea.bottom - layout.screenArea.top, 150 - 49);
}

TEST(PositionPreview, MarkOfEachPositionAndItsDivider)
{
    const int X = 100, Y = 50, W = 200, H = 150;
    const RECT area{X, Y, X + W, Y + H};
    struct Row
    {
        int position;
        RECT rect;
    };
    // Marks are 10 thick. Horizontal ones are 24 shorter than the area and vertical ones 16
    // shorter; a centred position splits that cut, 12 and 12 or 8 and 8, while the others take it
    // at one end. With this area, position 0 is {100, 50, 276, 60} and position 1 is {112, 50,
    // 288, 60}.
    const Row rows[] = {
        {0, {X, Y, X + W - 24, Y + 10}},
        {1, {X + 12, Y, X + W - 12, Y + 10}},
        {2, {X + 24, Y, X + W, Y + 10}},
        {3, {X, Y + H - 10, X + W - 24, Y + H}},
        {4, {X + 12, Y + H - 10, X + W - 12, Y + H}},
        {5, {X + 24, Y + H - 10, X + W, Y + H}},
        {6, {X, Y, X + 10, Y + H - 16}},
        {7, {X, Y + 8, X + 10, Y + H - 8}},
        {8, {X, Y + 16, X + 10, Y + H}},
        {9, {X + W - 10, Y, X + W, Y + H - 16}},
        {10, {X + W - 10, Y + 8, X + W, Y + H - 8}},
        {11, {X + W - 10, Y + 16, X + W, Y + H}},
    };
    for (const Row& row : rows) {
        const DockMark mark = ComputeDockMark(row.position, area);
        const RECT& r = mark.rect;
        EXPECT_TRUE(EqualRect(&r, &row.rect)) << row.position << ": " << r.left << "," << r.top
                                              << "," << r.right << "," << r.bottom;
        if (row.position <= 5) {
            // The divider crosses the mark 20 before its right end and stays 1 inside the long
            // edges. For position 0 that is x = 276 - 20 = 256, from y = 51 to y = 59.
            EXPECT_EQ(mark.dividerFrom.x, r.right - 20);
            EXPECT_EQ(mark.dividerTo.x, r.right - 20);
            EXPECT_EQ(mark.dividerFrom.y, r.top + 1);
            EXPECT_EQ(mark.dividerTo.y, r.bottom - 1);
        } else {
            // On a vertical mark the divider lies across, 20 above the lower end. For position 6,
            // whose bottom is 184, it is y = 164 from x = 101 to x = 109.
            EXPECT_EQ(mark.dividerFrom.y, r.bottom - 20);
            EXPECT_EQ(mark.dividerTo.y, r.bottom - 20);
            EXPECT_EQ(mark.dividerFrom.x, r.left + 1);
            EXPECT_EQ(mark.dividerTo.x, r.right - 1);
        }
    }
}

TEST(UpDownValue, StaysInsideTheRangeAtAndInsideTheEnds)
{
    struct Row
    {
        int position, delta, minimum, maximum, expected;
    };
    // The last row starts at the largest int, so adding the step before comparing would overflow.
    // A sum that wrapped to a negative number would end at the minimum, 0, instead of the expected
    // 2000.
    const Row rows[] = {
        {5, 1, 3, 11, 6},        {11, 1, 3, 11, 11},    {3, -1, 3, 11, 3},   // items to magnify
        {50, 1, 1, 50, 50},      {1, -1, 1, 50, 1},     {20, -1, 1, 50, 19}, // animation count
        {2000, 1, 0, 2000, 2000}, {0, -1, 0, 2000, 0},  {500, 1, 0, 2000, 501}, // delays
        {0x7FFFFFFF, 1, 0, 2000, 2000},
    };
    for (const Row& row : rows)
        EXPECT_EQ(UpDownValue(row.position, row.delta, row.minimum, row.maximum), row.expected)
            << row.position << " + " << row.delta;
}

TEST(TypedNumber, AWholeNumberIsHeldInTheFieldsRangeAndAnythingElseIsNone)
{
    // Lies outside the range of each row below, the widest of which reach from -1000 or up to
    // 10000, so a missing value cannot be taken for a number held at an end.
    constexpr int kNone = -99999;
    struct Row
    {
        const wchar_t* text;
        int minimum, maximum, expected;
    };
    // Too many digits still make a number and must end at the limit on the side of their sign.
    // 2147483648 is one more than the largest int; wrapped to a negative value it would give 0
    // here, not 10000. Blanks are accepted around the number but not inside it, as "1 2" and "- 5"
    // show.
    const Row rows[] = {
        {L"7", 3, 11, 7},         {L"3", 3, 11, 3},           {L"11", 3, 11, 11},       // inside and at the ends
        {L"2", 3, 11, 3},         {L"12", 3, 11, 11},         {L"0", 1, 50, 1},         // held at the nearer end
        {L"80", 1, 50, 50},       {L"12000", 0, 10000, 10000}, {L"0", 0, 10000, 0},
        {L"-7", -1000, 1000, -7}, {L"+7", -1000, 1000, 7},     {L"-0", -1000, 1000, 0},  // signs
        {L"-5000", -1000, 1000, -1000}, {L"-1", 3, 11, 3},    {L"007", 1, 50, 7},
        {L" 12 ", -1000, 1000, 12}, {L"\t-3\t", -1000, 1000, -3}, {L"  +9", 1, 50, 9},  // blanks around
        {L"99999999999999999999", -1000, 1000, 1000},                                   // digits past any int
        {L"-99999999999999999999", -1000, 1000, -1000},
        {L"2147483648", 0, 10000, 10000},
        {L"", 1, 50, kNone},      {L"   ", 1, 50, kNone},       {L"-", -1000, 1000, kNone}, // no digits
        {L"+", 1, 50, kNone},     {L"abc", 1, 50, kNone},       {L"12a", 1, 50, kNone},   // not a number
        {L"a12", 1, 50, kNone},   {L"1 2", 1, 50, kNone},       {L"--5", -1000, 1000, kNone},
        {L"+-5", -1000, 1000, kNone}, {L"5-", -1000, 1000, kNone}, {L"1.5", 1, 50, kNone},
        {L"1,000", 0, 10000, kNone}, {L"0x10", 0, 10000, kNone}, {L"- 5", -1000, 1000, kNone},
        {L"\x0661", 0, 10000, kNone}, // a digit of another script
    };
    for (const Row& row : rows) {
        // Read returns an empty optional for text that is no number, which keeps that case apart
        // from a real 0.
        const std::optional<int> read = TypedNumber(row.minimum, row.maximum).Read(row.text);
        EXPECT_EQ(read.value_or(kNone), row.expected) << "\"" << testing::PrintToString(std::wstring(row.text))
                                                      << "\" in " << row.minimum << ".." << row.maximum;
    }
    EXPECT_FALSE(TypedNumber(1, 50).Read(nullptr));
    // A range given upside down is the same range.
    EXPECT_EQ(TypedNumber(50, 1).Read(L"80"), 50);
}

TEST(FindComboEntry, ExactNameFirstThenPrefixSearchFromTheStart)
{
    // "Default" is also the beginning of "Default2", so a search by prefix alone could pick the
    // wrong theme, depending on where it starts.
    const std::vector<CString> themes{L"Default", L"Default2", L"Glass"};
    // The combo's prefix search from index 0 would take "Default2" here.
    EXPECT_EQ(FindComboEntry(themes, L"Default", 0), 0);
    // Upper and lower case count as equal.
    EXPECT_EQ(FindComboEntry(themes, L"default2", 0), 1);
    EXPECT_EQ(FindComboEntry(themes, L"Gla", 0), 2);
    EXPECT_EQ(FindComboEntry(themes, L"Def", 0), 1);  // starts after index 0
    EXPECT_EQ(FindComboEntry(themes, L"Def", -1), 0); // starts at the first entry
    // No match, an empty list and a null name all give -1.
    EXPECT_EQ(FindComboEntry(themes, L"Missing", 0), -1);
    EXPECT_EQ(FindComboEntry({}, L"Default", 0), -1);
    EXPECT_EQ(FindComboEntry(themes, nullptr, 0), -1);
}

// The label preview's layers take their colours as the dock's label does.
TEST(LabelArgb, AlphaOverTheColourChannelsOfACOLORREF)
{
    using tolvane::ZTDockLabel;
    // A COLORREF keeps red in its lowest byte, so RGB(0x12, 0x34, 0x56) is 0x00563412. The result
    // needs red above green above blue, which means red and blue change places.
    EXPECT_EQ(ZTDockLabel::ToArgb(RGB(0x12, 0x34, 0x56), 255), 0xFF123456u);
    // Even at alpha 1 the channels stay 0xFF: they are not multiplied by the alpha.
    EXPECT_EQ(ZTDockLabel::ToArgb(0xFFFFFF, 1), 0x01FFFFFFu);
    EXPECT_EQ(ZTDockLabel::ToArgb(RGB(255, 0, 0), 0x80), 0x80FF0000u);
    EXPECT_EQ(ZTDockLabel::ToArgb(RGB(0, 0, 255), 0x80), 0x800000FFu);
}

TEST(AppliedValue, TakesOnlyAPositionThatMoved)
{
    // The starting value counts as already applied, so taking 48 again reports no change. Each
    // successful Take makes its value the one that the next call is compared with.
    AppliedValue applied(48);
    EXPECT_FALSE(applied.Take(48)); // a repaint
    EXPECT_TRUE(applied.Take(64));
    EXPECT_FALSE(applied.Take(64));
    EXPECT_EQ(applied.Get(), 64);
}

TEST(BehaviorOptionTable, RowsInListOrderWithTheirOptionsAndDependents)
{
    // The loop below reads this list by BehaviorOptionCount, so a row added to the table needs its
    // string id here at the same index.
    const UINT strings[] = {113, 112, 114, 120, 122, 116, 118, 117, 115, 119, 121, 126, 123};
    for (int row = 0; row < BehaviorOptionCount; ++row)
        EXPECT_EQ(BehaviorOptionTable[row].stringId, strings[row]) << row;
    EXPECT_EQ(BehaviorOptionTable[0].option, &ZTDockOptions::automaticHide);
    EXPECT_EQ(BehaviorOptionTable[8].option, &ZTDockOptions::minimizeToDock);
    EXPECT_EQ(BehaviorOptionTable[12].option, &ZTDockOptions::startWithWindows);
    // A 0 stands where a row has no further dependents: row 3 has its fifth in slot 4 and 0 in
    // slot 5, while row 1 begins with 0 and has none.
    EXPECT_EQ(BehaviorOptionTable[3].dependents[4], 1108);
    EXPECT_EQ(BehaviorOptionTable[3].dependents[5], 0);
    EXPECT_EQ(BehaviorOptionTable[8].dependents[0], 1041);
    EXPECT_EQ(BehaviorOptionTable[1].dependents[0], 0);
}

TEST(CheckStateChange, OnlyAStateImageChangeOfAnExistingRowCounts)
{
    // The arguments are the old and the new item state. A list view keeps the number of the state
    // image in bits 12 to 15: 0x1000 is image 1, the empty box, and 0x2000 is image 2, the ticked
    // one. The answer is 1 for ticked, 0 for cleared and -1 for a change to be ignored.
    EXPECT_EQ(CheckStateChange(0x1000, 0x2000), 1);
    EXPECT_EQ(CheckStateChange(0x2000, 0x1000), 0);
    EXPECT_EQ(CheckStateChange(0x2000, 0x2000 | 0x0002), 1); // also selected
    EXPECT_EQ(CheckStateChange(0, 0x2000), -1);      // inserting a row
    EXPECT_EQ(CheckStateChange(0x1000, 0x3000), -1); // neither on nor off
    EXPECT_EQ(CheckStateChange(0x1000, 0), -1);
}

// At 96 dots per inch the buttons are 80 x 22 pixels, 6 from the edges; at 120 and 144 (where
// the sheet's text is a quarter and a half larger) they grow with it, or the text fills them
// to their frames.
TEST(SheetButtons, GrowWithTheDisplaysDotsPerInch)
{
    const RECT client{0, 0, 500, 400};
    struct Case {
        int dpi;
        RECT about;
        RECT ok;
    };
    // A dpi of 0 gives the same places as 96. At 144 each measure grows by half, to 120 x 33 with
    // a distance of 9, so "Ok" starts at 500 - 9 - 120 = 371 and at 400 - 9 - 33 = 358.
    const Case cases[] = {
        {96, {6, 372, 86, 394}, {414, 372, 494, 394}},
        {0, {6, 372, 86, 394}, {414, 372, 494, 394}},
        {120, {8, 365, 108, 392}, {392, 365, 492, 392}},
        {144, {9, 358, 129, 391}, {371, 358, 491, 391}},
    };
    for (const Case& c : cases) {
        const SheetButtonRects rects = PlaceSheetButtons(client, c.dpi);
        EXPECT_TRUE(EqualRect(&rects.about, &c.about)) << c.dpi << ": about " << rects.about.left << ","
                                                        << rects.about.top << " " << rects.about.right << ","
                                                        << rects.about.bottom;
        EXPECT_TRUE(EqualRect(&rects.ok, &c.ok)) << c.dpi << ": ok " << rects.ok.left << "," << rects.ok.top
                                                  << " " << rects.ok.right << "," << rects.ok.bottom;
    }
}

} // namespace
