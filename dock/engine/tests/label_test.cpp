// The caption model against a window-less dock: where the caption goes for each edge, when
// it is drawn anew, and when it hides.
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GdiplusTestEnvironment.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockLabel.h"
#include "foundation/ZTDockOptions.h"

namespace {

// Runs the caption's placing and redraw rules without putting a caption on the screen: the
// subclass overrides Place, stores the rectangle and the changed flag it is handed and reports
// success. The tests set a dock position or an item's name, call ShowFor and then read what was
// recorded, or the label's own text and size. The changed flag tells a caption that must be drawn
// anew from one that only moves. SetItem(nullptr) makes the label forget its item, so that the
// next ShowFor counts as new.
struct RecordingLabel : tolvane::ZTDockLabel {
    using ZTDockLabel::ZTDockLabel;
    bool Place(bool changed, const RECT& rect) override
    {
        ++places;
        lastChanged = changed;
        last = rect;
        return true;
    }
    int places = 0;
    bool lastChanged = false;
    RECT last{};
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.appFolder = DOCK_FOLDER;
        ASSERT_TRUE(options.Load());
        dock = std::make_unique<tolvane::ZTDock>(&options, nullptr);
        ASSERT_GT(dock->count, 0);
        label = std::make_unique<RecordingLabel>(dock.get());
        label->Init();
        item = dock->GetItem(0);
        item->SetRect(10, 40, 48, 48, true);
    }
    // Members are destroyed in reverse order: the label goes before the dock it was given, and the
    // dock before the options it points to.
    ZTDockOptions options;
    std::unique_ptr<tolvane::ZTDock> dock;
    std::unique_ptr<RecordingLabel> label;
    ZTDockItem* item = nullptr;
};

TEST_F(LabelTest, CaptionSitsBesideTheItemAwayFromTheEdge)
{
    for (int position : {1, 4, 7, 10}) {
        dock->position = position;
        label->SetItem(nullptr);
        label->ShowFor(item, true, false);
        RECT dockRect;
        dock->GetDockRect(&dockRect);
        const RECT& r = label->last;
        const int along = 10 + dock->HalfGrowthRoom() + 24;
        if (position == 4) {
            // The item starts 40 into the dock, so the caption ends 2 pixels short of it. For top
            // and left the dock is mirrored, which turns 40 into thickness - 40, and the caption
            // starts 2 beyond that.
            EXPECT_EQ(r.bottom, dockRect.top + 40 - 2);
            EXPECT_EQ((r.left + r.right) / 2, dockRect.left + along);
        } else if (position == 1) {
            EXPECT_EQ(r.top, dockRect.top + (dockRect.bottom - dockRect.top) - 40 + 2);
        } else if (position == 10) {
            EXPECT_EQ(r.right, dockRect.left + 40 - 2);
            EXPECT_EQ((r.top + r.bottom) / 2, dockRect.top + along);
        } else {
            EXPECT_EQ(r.left, dockRect.left + (dockRect.right - dockRect.left) - 40 + 2);
        }
        EXPECT_TRUE(label->lastChanged) << position;
    }
}

// A dock in a screen corner: the caption of its first or last item, centred on the item, would
// run off the screen; it slides along the row and shows whole, as wide as before.
TEST_F(LabelTest, CaptionOfAnItemInACornerStaysWholeOnTheScreen)
{
    RECT screen;
    dock->GetScreenRect(&screen);
    item->name = L"A name far wider than the item it belongs to, in any font";
    for (int position : {3, 5, 6, 8, 0, 9}) {
        dock->position = position;
        dock->FullLayout(false);
        for (bool last : {false, true}) {
            ZTDockItem* shown = dock->GetItem(last ? dock->count - 1 : 0);
            shown->name = item->name;
            label->SetItem(nullptr);
            label->ShowFor(shown, true, false);
            const RECT& r = label->last;
            // Positions below 6 lay the row along x, the others along y, and the caption is
            // checked for overflow only in the direction of the row.
            const bool horizontal = position < 6;
            const std::string where = "position " + std::to_string(position) + (last ? ", last item" : ", first item");
            EXPECT_GE(horizontal ? r.left : r.top, horizontal ? screen.left : screen.top) << where;
            EXPECT_LE(horizontal ? r.right : r.bottom, horizontal ? screen.right : screen.bottom) << where;
            // Half the size is rounded down and one pixel added on each side of the centre: widths
            // of 100 and 101 both give 2 * (50 + 1) = 102. The full length proves that the caption
            // was moved, not clipped.
            EXPECT_EQ(horizontal ? r.right - r.left : r.bottom - r.top,
                      2 * ((horizontal ? label->width : label->height) / 2 + 1)) << where;
        }
    }
}

TEST_F(LabelTest, RedrawsOnlyForANewItemOrName)
{
    label->ShowFor(item, true, false);
    EXPECT_TRUE(label->lastChanged);
    label->ShowFor(item, true, false);
    EXPECT_FALSE(label->lastChanged) << "same item, same name: only moved";
    // Flips the case whichever way the name is written now, since upper-casing a name already in
    // capitals would change nothing and test nothing.
    item->name = CString(item->name).MakeUpper() == item->name ? CString(item->name).MakeLower()
                                                               : CString(item->name).MakeUpper();
    label->ShowFor(item, true, false);
    EXPECT_FALSE(label->lastChanged) << "a case-only rename is not drawn anew";
    label->UpdateColors();
    label->ShowFor(item, true, false);
    EXPECT_TRUE(label->lastChanged) << "new colours draw anew";
}

TEST_F(LabelTest, HidesForHiddenLabelsInvisibleItemsAndNull)
{
    ASSERT_TRUE(label->SetShown(true));
    item->visible = false;
    EXPECT_FALSE(label->ShowFor(item, true, true));
    EXPECT_FALSE(label->shown);
    item->visible = true;
    label->SetShown(true);
    options.hideLabel = true;
    EXPECT_FALSE(label->SetShown(true));
    EXPECT_TRUE(label->SetShown(false)) << "a hide is always carried out";
    EXPECT_FALSE(label->ShowFor(item, true, false));
    // Labels are allowed again, so that the null item is the only reason left for the refusal.
    options.hideLabel = false;
    EXPECT_FALSE(label->ShowFor(nullptr, true, false));
}

TEST_F(LabelTest, EmptyNameGivesTheMinimumCaption)
{
    item->name = L"";
    label->ShowFor(item, true, false);
    EXPECT_EQ(label->length, 0);
    EXPECT_EQ(label->width, 5);
    EXPECT_EQ(label->height, 5);
}

TEST_F(LabelTest, VeryLongNameShowsItsStartWithAnEllipsis)
{
    const CString whole(std::wstring(200000, L'N').c_str());
    item->name = whole;
    label->ShowFor(item, true, false);
    ASSERT_EQ(label->length, tolvane::ZTDockLabel::LongestCaption);
    EXPECT_EQ(label->text, CString(std::wstring(tolvane::ZTDockLabel::LongestCaption - 1, L'N').c_str()) + L"\x2026");
    EXPECT_EQ(item->GetName(), whole) << "the item keeps its whole name";
    const int cutWidth = label->width;
    EXPECT_LT(cutWidth, 2000);

    // label->text holds the shortened caption, so the comparison has to be made with the shortened
    // name; the whole name would differ on each call and force a redraw.
    label->ShowFor(item, true, false);
    EXPECT_FALSE(label->lastChanged) << "the same long name is not drawn anew";

    // A name exactly as long as a caption may be stays whole.
    item->name = CString(std::wstring(tolvane::ZTDockLabel::LongestCaption, L'N').c_str());
    label->ShowFor(item, true, false);
    EXPECT_EQ(label->text, item->name);
    // Both captions have the same length; the last unit, N in place of the ellipsis, is the
    // difference that causes the redraw.
    EXPECT_TRUE(label->lastChanged);
}

TEST_F(LabelTest, TheCutNeverPartsACharacterOfTwoUnits)
{
    // A character outside the basic plane (here U+1F600) is a surrogate pair: at the cut it is
    // kept whole or left out whole, never shown as half a character before the ellipsis.
    const int longest = tolvane::ZTDockLabel::LongestCaption;
    const std::wstring pair = L"\xD83D\xDE00";
    auto letters = [](int count) { return std::wstring(static_cast<size_t>(count), L'N'); };
    struct Case {
        std::wstring name;
        std::wstring caption;
    } cases[] = {
        {letters(longest - 2) + pair, letters(longest - 2) + pair},                          // fits whole
        {letters(longest - 2) + pair + L"x", letters(longest - 2) + L"\x2026"},               // pair at the cut
        {letters(longest - 3) + pair + L"xx", letters(longest - 3) + pair + L"\x2026"},       // pair just before it
        {letters(longest - 1) + pair, letters(longest - 1) + L"\x2026"},                      // pair just after it
        {pair + pair + letters(longest), pair + pair + letters(longest - 5) + L"\x2026"},     // pairs earlier on
    };
    for (const Case& c : cases) {
        // Of a name with more than longest units, longest - 1 are kept and the ellipsis takes the
        // last place. In the second case the last kept unit would be the first half of the pair,
        // so it goes too: longest - 2 letters and the ellipsis, one unit under the limit. That is
        // why the length is checked as at most longest.
        const CString caption = tolvane::ZTDockLabel::CaptionOf(CString(c.name.c_str()));
        EXPECT_EQ(std::wstring(caption.GetString()), c.caption) << "name of " << c.name.size() << " units";
        EXPECT_LE(caption.GetLength(), longest);
    }
}

} // namespace
