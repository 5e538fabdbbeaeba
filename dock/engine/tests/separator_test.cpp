// The separator item: size, the sizing cursor over its middle third, three-part drawing
// across horizontal and vertical docks, and no animations.
#include <gtest/gtest.h>

#include "DockFixture.h"
#include "engine/ZTDockItemSep.h"
#include "engine/ZTItemOperation.h"

using tolvane::test::DockFixture;
using tolvane::test::PixelAt;

namespace {

constexpr Gdiplus::ARGB red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;

// 4 x 12: three red rows on top, three blue rows at the bottom, green between them.
Gdiplus::Bitmap* ThreeColourPicture()
{
    auto* picture = new Gdiplus::Bitmap(4, 12, PixelFormat32bppARGB);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 4; ++x)
            picture->SetPixel(x, y, Gdiplus::Color(y < 3 ? red : y >= 9 ? blue : green));
    return picture;
}

class Separators : public DockFixture {
protected:
    ZTDockItemSep* Make()
    {
        separator = std::make_unique<ZTDockItemSep>(dock.get());
        separator->SetPosition(0, 0, true);
        return separator.get();
    }
    std::unique_ptr<ZTDockItemSep> separator;
};

} // namespace

TEST_F(Separators, HalfWideNeverIdleNeverAnimated)
{
    ZTDockItemSep* sep = Make();
    EXPECT_EQ(sep->type, 1);
    EXPECT_EQ(sep->target.width, 16);
    EXPECT_EQ(sep->target.height, 32);
    EXPECT_EQ(sep->scaledWidth, 16);
    EXPECT_FALSE(sep->idle);
    EXPECT_FALSE(sep->indicatorVisible);
    const int live = tolvane::ZTItemOperation::liveCount;
    sep->AddOperation(new tolvane::ZTItemOpBounce(sep, 3), tolvane::ZTItemOpBounce::kind, true);
    EXPECT_EQ(tolvane::ZTItemOperation::liveCount, live);
    EXPECT_FALSE(sep->HasOperations());
    EXPECT_FALSE(sep->idle);

    int handled = 7;
    EXPECT_FALSE(sep->OnMouseEvent(0, 0, 0, &handled));
    EXPECT_EQ(handled, 0);
}

TEST_F(Separators, SizingCursorOverTheMiddleThird)
{
    // 16 wide at 0: the middle third is 6..10 along the dock.
    const std::pair<int, bool> along[] = {{5, false}, {6, true}, {10, true}, {11, false}};
    for (int position : {4, 7}) {
        AtPosition(position);
        ZTDockItemSep* sep = Make();
        const bool horizontal = position == 4;
        for (auto [a, inside] : along) {
            const POINT p = horizontal ? POINT{a, 3} : POINT{3, a};
            EXPECT_EQ(sep->HitTest(p), inside) << position << " " << a;
            const HCURSOR expected = inside ? LoadCursorW(nullptr, horizontal ? IDC_SIZENS : IDC_SIZEWE) : nullptr;
            EXPECT_EQ(sep->GetCursor(p), expected) << position << " " << a;
        }
    }
}

TEST_F(Separators, DrawsThreePartsAcrossTheDock)
{
    // The dock's thickness 10..41 (rows, or columns on a vertical dock) holds 3 rows of the
    // start cap, the middle stretched over 26 and 3 rows of the end cap; along the dock the
    // picture stands at 20 + 16 / 2 - 4 / 2 + 1 = 27..30. A vertical dock turns the picture a
    // quarter clockwise, so its bottom rows come first there.
    struct Case {
        int position;
        Gdiplus::ARGB start, middle, end; // at 11, 25 and 40 across the dock
    };
    const Case cases[] = {
        {4, red, green, blue},
        {1, red, green, blue},
        {7, blue, green, red},
        {10, blue, green, red},
    };
    for (const Case& c : cases) {
        AtPosition(c.position);
        dock->theme->separatorMarginTop = 3;
        dock->theme->separatorMarginBottom = 3;
        ZTDockItemSep* sep = Make();
        sep->SetImage(ThreeColourPicture());
        Gdiplus::Bitmap canvas(64, 64, PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&canvas);
        graphics.Clear(Gdiplus::Color(0));
        const bool horizontal = c.position <= 5;
        if (horizontal)
            sep->Draw(&graphics, nullptr, 20, 10, 16, 32);
        else
            sep->Draw(&graphics, nullptr, 10, 20, 32, 16);
        auto at = [&](int across) {
            return horizontal ? PixelAt(canvas, 28, across) : PixelAt(canvas, across, 28);
        };
        EXPECT_EQ(at(11), c.start) << c.position;
        EXPECT_EQ(at(25), c.middle) << c.position;
        EXPECT_EQ(at(40), c.end) << c.position;
        EXPECT_EQ(at(5), 0u) << c.position;
        EXPECT_EQ(at(45), 0u) << c.position;
    }
}
