// A row longer than the screen edge: the size it is laid out at, and a model whose every item
// keeps a place on the screen and can be pointed at, whatever the item count, icon size,
// screen or edge, while the options keep the size the user chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DockFixture.h"
#include "engine/RowFit.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemSep.h"
#include "engine/ZTDockLabel.h"

using tolvane::RowFit;
using tolvane::ZTDock;

namespace {

TEST(RowFit, TheChosenSizeUnlessTheRowWouldLeaveTheScreen)
{
    struct Case {
        int full, half, gap, insets, available, chosen, expected;
    };
    const Case cases[] = {
        {60, 0, 0, 8, 1280, 32, 21},    // 8 + 60 x 21 = 1268
        {3, 0, 0, 8, 1280, 32, 32},     // fits as chosen
        {60, 0, 0, 8, 1280, 16, 16},    // a smaller chosen size fits as it is
        {5, 0, 0, 8, 1280, 256, 254},   // few items at the largest size
        {5, 0, 0, 8, 1024, 256, 203},   // the same on the left or right edge
        {10, 3, 0, 8, 400, 48, 34},     // separators are half as wide: 8 + 340 + 3 x 17 = 399
        {20, 0, 4, 0, 500, 32, 21},     // with gaps: 420 + 19 x 4 = 496
        {0, 0, 0, 8, 100, 48, 48},      // an empty row fits anywhere
        {0, 1, 0, 8, 100, 256, 185},    // a lone separator: 8 + 185 / 2 = 100
        {200, 0, 0, 8, 1280, 32, 6},    // 8 + 200 x 6 = 1208: below any icon size the options offer
        {540, 67, 0, 8, 1280, 32, 2},   // 8 + 1080 + 67 x 1 = 1155: a pixel each, separators too
        {1000, 0, 0, 8, 1280, 32, 2},   // no size fits: the smallest
        {60, 0, 0, 8, 0, 32, 2},        // no room at all
    };
    for (const Case& c : cases) {
        const RowFit fit(c.full, c.half, c.gap, c.insets);
        const int size = fit.SizeFor(c.chosen, c.available);
        const std::string at = std::to_string(c.full) + "+" + std::to_string(c.half) + " items in " +
                               std::to_string(c.available) + " at " + std::to_string(c.chosen);
        EXPECT_EQ(size, c.expected) << at;
        if (size > RowFit::kSmallestSize) {
            EXPECT_LE(fit.LengthAt(size), c.available) << at << ": the row fits";
            if (size < c.chosen) {
                EXPECT_GT(fit.LengthAt(size + 1), c.available) << at << ": shrunk only as much as needed";
            }
        }
    }
    EXPECT_EQ(RowFit(0, 0, 0, 8).LargestFittingSize(0), RowFit::kNoLimit);
}

TEST(RowFit, MagnificationKeepsItsProportion)
{
    struct Case {
        int magnify, chosenSmall, fittedSmall, expected;
    };
    const Case cases[] = {
        {64, 32, 21, 42}, {64, 32, 32, 64}, {256, 256, 203, 203}, {20, 32, 16, 10}, {84, 0, 0, 84},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowFit::ScaledMagnifySize(c.magnify, c.chosenSmall, c.fittedSmall), c.expected)
            << c.magnify << " " << c.chosenSmall << " " << c.fittedSmall;
}

// A model on a screen of the test's choosing.
class ScreenDock : public ZTDock {
public:
    ScreenDock(ZTDockOptions* options, RECT screen) : ZTDock(options, nullptr), screen(screen) {}
    void GetScreenRect(RECT* out) override { *out = screen; }
    RECT screen;
};

class LongRow : public tolvane::test::DockFixture {
protected:
    // A dock at that position on that screen, its row made of `icons` shortcuts with a
    // separator after every eighth, added one by one as a user adds them.
    void Build(int position, RECT screen, int icons, int margin = 0)
    {
        options.position = position;
        options.positionMargin = margin;
        screenDock = std::make_unique<ScreenDock>(&options, screen);
        ZTDock& d = *screenDock;
        while (d.count > 0)
            d.RemoveItem(0);
        d.SetPositionMargin(margin);
        d.FullLayout(false);
        for (int i = 0; i < icons; ++i) {
            Append(new ZTDockItem(&d));
            if (i % 8 == 7)
                Append(new ZTDockItemSep(&d));
        }
        d.hidden = 0;
        d.edgeOffset = 0;
        ASSERT_TRUE(d.Init()); // its plain label follows the pointed item
    }
    void Append(ZTDockItem* item)
    {
        item->SetPosition(0, 0, true);
        screenDock->InsertItem(item, screenDock->count);
    }

    int EdgeLength() const
    {
        const RECT& s = screenDock->screen;
        return screenDock->IsHorizontal() ? s.right - s.left : s.bottom - s.top;
    }
    // The item's span along the screen edge, at rest.
    std::pair<int, int> Span(ZTDockItem* item)
    {
        screenDock->CopyTargetsToCurrent();
        tolvane::RowRect r;
        item->GetScreenRect(r);
        return screenDock->IsHorizontal() ? std::make_pair(r.left, r.left + r.width)
                                          : std::make_pair(r.top, r.top + r.height);
    }
    // The item the dock names when the pointer rests on the screen at `along` over the row.
    ZTDockItem* Pointed(int along)
    {
        ZTDock& d = *screenDock;
        RECT dockRect;
        d.GetDockRect(&dockRect);
        const int across = d.IsHorizontal() ? (d.position <= 2 ? dockRect.top + 4 : dockRect.bottom - 4)
                                            : (d.position <= 8 ? dockRect.left + 4 : dockRect.right - 4);
        d.pointerSource = [along, across, horizontal = d.IsHorizontal()] {
            return horizontal ? POINT{along, across} : POINT{across, along};
        };
        d.SetHoverState(1);
        d.zoomSize = d.MagnifiedSize();
        d.Refresh(true);
        return d.label->item;
    }

    // Every item lies on the screen and is the one named when pointed at in its middle.
    void ExpectEveryItemReachable(const std::string& at)
    {
        ZTDock& d = *screenDock;
        for (int i = 0; i < d.count; ++i) {
            ZTDockItem* item = d.GetItem(i);
            const auto [from, to] = Span(item);
            EXPECT_GE(from, 0) << at << ", item " << i;
            EXPECT_LE(to, EdgeLength()) << at << ", item " << i;
            if (item->type == 1)
                continue; // a separator is pointed at only in its middle third
            const int middle = std::clamp((from + to) / 2, 0, EdgeLength() - 1);
            EXPECT_EQ(Pointed(middle), item) << at << ", item " << i << " at " << middle;
            d.SetHoverState(0);
        }
    }

    std::unique_ptr<ScreenDock> screenDock;
};

TEST_F(LongRow, EveryItemKeepsAPlaceOnTheScreenAndTheChosenSizeComesBack)
{
    struct Case {
        int position, width, height, icons, small, magnify, margin;
    };
    const Case cases[] = {
        {4, 1280, 1024, 60, 32, 64, 0},   // many items at the bottom
        {4, 1280, 1024, 6, 256, 256, 0},  // a few at the largest size
        {10, 1280, 1024, 60, 32, 64, 0},  // on the right edge, shorter than the bottom
        {6, 1280, 1024, 5, 256, 128, 0},  // at the start of the left edge, magnified less than small
        {3, 1280, 1024, 50, 48, 84, 100}, // shifted along the bottom edge
        {2, 1024, 768, 40, 32, 64, 0},    // at the end of the top edge
        {7, 1024, 768, 30, 40, 48, 0},    // the left edge's centre
        {4, 1280, 1024, 200, 32, 64, 0},  // more items than fit at 8 pixels each
        {10, 1280, 1024, 300, 48, 84, 0}, // as many on the right edge
    };
    for (const Case& c : cases) {
        options.smallSize = c.small;
        options.magnifySize = c.magnify;
        Build(c.position, RECT{0, 0, c.width, c.height}, c.icons, c.margin);
        if (HasFatalFailure())
            return;
        ZTDock& d = *screenDock;
        const std::string at = "position " + std::to_string(c.position) + ", " + std::to_string(c.icons) +
                               " icons of " + std::to_string(c.small);
        const int room = EdgeLength() - c.margin;
        const int fitted = d.RowSmallSize();
        EXPECT_LT(fitted, c.small) << at << ": the row was too long";
        EXPECT_LE(d.normalLength, room) << at;
        EXPECT_LT(room - d.normalLength, d.count) << at << ": shrunk only as much as needed";
        EXPECT_EQ(d.normalThickness, d.farInset + fitted + d.edgeInset) << at;
        EXPECT_EQ(d.MagnifiedSize(), std::max(fitted, c.magnify * fitted / c.small)) << at;
        EXPECT_EQ(options.smallSize, c.small) << at << ": the chosen size stays";
        EXPECT_EQ(options.magnifySize, c.magnify) << at;
        ExpectEveryItemReachable(at);

        // Laid out anew (a settings change), it stays as it was.
        d.FullLayout(false);
        EXPECT_EQ(d.RowSmallSize(), fitted) << at;

        // Removed down to a few items, the row takes the chosen size again.
        while (d.count > 3)
            d.RemoveItem(d.count - 1);
        EXPECT_EQ(d.RowSmallSize(), c.small) << at;
        EXPECT_EQ(d.MagnifiedSize(), std::max(c.small, c.magnify)) << at;
        for (int i = 0; i < d.count; ++i)
            EXPECT_EQ(d.GetItem(i)->target.width, c.small) << at << ", item " << i;
        ExpectEveryItemReachable(at + ", after removals");
    }
}

TEST_F(LongRow, ALargerScreenGivesTheChosenSizeBack)
{
    Build(4, RECT{0, 0, 1280, 1024}, 60);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(screenDock->RowSmallSize(), 20); // 60 icons and 7 separators: 1200 + 70
    screenDock->screen = RECT{0, 0, 2560, 1440};
    screenDock->ApplySettings(-1, false); // as on a display change
    EXPECT_EQ(screenDock->RowSmallSize(), 32);
    for (int i = 0; i < screenDock->count; ++i)
        EXPECT_EQ(screenDock->GetItem(i)->target.width, screenDock->GetItem(i)->type == 1 ? 16 : 32);
    EXPECT_EQ(screenDock->zoomSize, 32);
    ExpectEveryItemReachable("on the larger screen");
}

TEST_F(LongRow, AnItemGrowingInShrinksTheRowItJoins)
{
    // 38 icons and 4 separators just fit 1280 at 32 (1216 + 64); one more icon does not.
    Build(4, RECT{0, 0, 1280, 1024}, 38);
    ASSERT_FALSE(HasFatalFailure());
    ZTDock& d = *screenDock;
    ASSERT_EQ(d.RowSmallSize(), 32) << "38 icons and 4 separators fit";
    ZTDockItem* added = d.CreateItem(d.count, 0, true);
    ASSERT_NE(added, nullptr);
    const int fitted = d.RowSmallSize();
    EXPECT_EQ(fitted, 31); // 39 x 31 + 4 x 15 = 1269
    EXPECT_EQ(added->target.width, 0) << "it starts at no width";
    EXPECT_EQ(d.GetItem(0)->target.width, fitted) << "the others are laid out at the fitted size";
    // It grows to the fitted size, and the row still fits.
    d.SetItemWidth(fitted, added->index);
    EXPECT_LE(d.normalLength, 1280);
}

} // namespace
