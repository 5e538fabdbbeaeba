// The dock model's row, extents and geometry.
#include <gtest/gtest.h>

#include "DockFixture.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemSep.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockLabel.h"

using tolvane::test::DockFixture;
using tolvane::ZTDock;

namespace {

// A model whose screen is 1280 x 1024.
class WideScreenDock : public ZTDock {
public:
    using ZTDock::ZTDock;
    // The expected dock rectangles below are built on these numbers, so GetDockRect has to ask
    // this override for the screen and not the system.
    void GetScreenRect(RECT* out) override { *out = RECT{0, 0, 1280, 1024}; }
};

class Model : public DockFixture {
protected:
    // Puts a fresh item into the row at the index and returns it for the checks. An accepted item
    // is left to the dock; the tests delete by hand only one that was refused.
    ZTDockItem* Add(int index)
    {
        auto* item = new ZTDockItem(dock.get());
        item->SetPosition(0, 0, true);
        dock->InsertItem(item, index);
        return item;
    }
};

} // namespace

TEST_F(Model, StartsSlidOutWithNoItems)
{
    EXPECT_EQ(dock->count, 0);
    EXPECT_EQ(dock->position, 4);
    EXPECT_EQ(dock->zoomSize, 32);
    EXPECT_EQ(dock->normalThickness, 32);
    EXPECT_EQ(dock->maxThickness, 86); // 64 / 3 + 64 + 1
    EXPECT_EQ(dock->hidden, 1);
    // The offset equals the row's thickness of 32, which is what pushes the row out over the
    // bottom edge at position 4.
    EXPECT_EQ(dock->edgeOffset, 32);
    EXPECT_EQ(dock->active, 1);
    EXPECT_EQ(dock->removalIndex, -1);
    EXPECT_EQ(dock->pendingIndex, -1);
    EXPECT_EQ(dock->menuItemIndex, -1);
    EXPECT_NE(dock->factory, nullptr);
    RECT screen;
    dock->GetScreenRect(&screen);
    EXPECT_EQ(screen.right, 1024);
    EXPECT_EQ(screen.bottom, 768);
}

TEST_F(Model, InsertsPlaceAndIndexTheRow)
{
    options.itemDistance = 4; // 0 after loading, but the gaps must work
    ZTDockItem* b = Add(0);
    ZTDockItem* c = Add(1);   // at count: appended
    ZTDockItem* a = Add(0);   // in front: the others move up
    auto* stray = new ZTDockItem(dock.get());
    dock->InsertItem(stray, 4); // beyond count: nothing
    // The refused item never joined the row, so it still belongs to the test.
    delete stray;

    ASSERT_EQ(dock->count, 3);
    EXPECT_EQ(dock->GetItem(0), a);
    EXPECT_EQ(dock->GetItem(1), b);
    EXPECT_EQ(dock->GetItem(2), c);
    EXPECT_EQ(dock->GetItem(3), nullptr);
    EXPECT_EQ(dock->GetItem(-1), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dock->GetItem(i)->index, i);
        // Each item takes its 32 plus the gap of 4, so the left sides fall at 0, 36 and 72.
        EXPECT_EQ(dock->GetItem(i)->target.left, i * 36);
    }
    EXPECT_EQ(dock->ItemById(b->id), b);
    EXPECT_EQ(dock->ItemById(0), nullptr);
    EXPECT_EQ(dock->rowStart, 0);
    // The last item starts at 72 and is 32 wide: 72 + 32 = 104. No gap follows the last item.
    EXPECT_EQ(dock->rowEnd, 104);
    EXPECT_EQ(dock->normalLength, 104);

    // Only the current rectangle is disturbed; the copy has to bring it back from the target,
    // which stays as the layout left it.
    b->current.left = 500;
    dock->CopyTargetsToCurrent();
    EXPECT_EQ(b->current, b->target);

    EXPECT_FALSE(dock->HasSeparator());
    dock->InsertItem(new ZTDockItemSep(dock.get()), 1);
    EXPECT_TRUE(dock->HasSeparator());
}

TEST_F(Model, InsetsFollowTheEdge)
{
    // margin 2; outside margins left 1, top 10, right 100, bottom 1000.
    struct Case {
        int position;
        int start, end, farSide, edgeSide;
    };
    // Each inset is the margin plus one outside margin, and the four outside margins differ so
    // that a mixed-up side shows in the sum. At position 4 the start is 2 + 1 = 3, the end 2 + 100
    // = 102, the far side 2 + 10 = 12 and the screen edge 2 + 1000 = 1002.
    const Case cases[] = {{1, 3, 102, 1002, 12},
                          {4, 3, 102, 12, 1002},
                          {7, 12, 1002, 102, 3},
                          {10, 12, 1002, 3, 102}};
    for (const Case& c : cases) {
        dock->theme->margin = 2;
        dock->theme->outsideMarginLeft = 1;
        dock->theme->outsideMarginTop = 10;
        dock->theme->outsideMarginRight = 100;
        dock->theme->outsideMarginBottom = 1000;
        dock->position = c.position;
        dock->UpdateInsets();
        EXPECT_EQ(dock->startInset, c.start) << c.position;
        EXPECT_EQ(dock->endInset, c.end) << c.position;
        EXPECT_EQ(dock->farInset, c.farSide) << c.position;
        EXPECT_EQ(dock->edgeInset, c.edgeSide) << c.position;
    }
    dock->position = 12; // no such position: unchanged
    dock->UpdateInsets();
    // The last case, position 10, left 12 here, so an unchanged value is 12 again.
    EXPECT_EQ(dock->startInset, 12);
}

TEST_F(Model, DockRectangleForTheTwelvePositions)
{
    // maxLength 500 on 300 of row: grow 100. Thickness 86, margins TL 1, TT 2, TR 3, TB 4.
    struct Case {
        int position;
        LONG x, y;
    };
    // The row may grow by (500 - 300) / 2 = 100 at either end, so the rectangle starts that far
    // before the resting row. At position 0, x is -100 - 1 + 7 = -94, and the row itself starts at
    // 6. Position 1 is centred without the outside margins: (1280 - 500) / 2 = 390.
    const Case cases[] = {
        {0, -101 + 7, -9},          {1, 390, -9},          {2, 3 - 100 - 300 + 1280 - 7, -9},
        {3, -101 + 7, 1024 - 86 + 9}, {4, 390, 1024 - 86 + 9}, {5, 3 - 100 - 300 + 1280 - 7, 1024 - 86 + 9},
        {6, -9, -102 + 7},          {7, -9, 262},          {8, -9, 4 - 100 - 300 + 1024 - 7},
        {9, 1280 - 86 + 9, -102 + 7}, {10, 1280 - 86 + 9, 262}, {11, 1280 - 86 + 9, 4 - 100 - 300 + 1024 - 7},
    };
    WideScreenDock wide(&options, nullptr);
    for (const Case& c : cases) {
        wide.theme->outsideMarginLeft = 1;
        wide.theme->outsideMarginTop = 2;
        wide.theme->outsideMarginRight = 3;
        wide.theme->outsideMarginBottom = 4;
        wide.position = c.position;
        wide.maxLength = 500;
        wide.normalLength = 300;
        wide.maxThickness = 86;
        // The position must be set before this call, because the sign of the stored margin depends
        // on it.
        wide.SetPositionMargin(7); // along the edge, pointing inward from either end
        wide.edgeOffset = 9;       // pushed over the screen edge
        RECT r;
        wide.GetDockRect(&r);
        EXPECT_EQ(r.left, c.x) << c.position;
        EXPECT_EQ(r.top, c.y) << c.position;
        const bool horizontal = c.position <= 5;
        EXPECT_EQ(r.right - r.left, horizontal ? 500 : 86) << c.position;
        EXPECT_EQ(r.bottom - r.top, horizontal ? 86 : 500) << c.position;
    }
}

TEST_F(Model, MarginsAndTransitionSpeeds)
{
    // The remainder of the position by 3 decides: 0 keeps the margin, 1 is centred and drops it, 2
    // counts from the far end and turns the sign.
    const std::pair<int, int> margins[] = {{0, 5}, {4, 0}, {5, -5}, {9, 5}, {10, 0}, {11, -5}};
    for (auto [position, margin] : margins) {
        dock->position = position;
        dock->SetPositionMargin(5);
        EXPECT_EQ(dock->positionMargin, margin) << position;
    }

    struct Speeds {
        int small, in, out, inStep, outStep;
    };
    // The steps fit the small size divided by the speed, rounded down but at least 1: 32 / 9 gives
    // 3, 32 / 7 gives 4, while 32 / 64 and 5 / 9 give 1. A speed of zero or below still yields a
    // step of 3 at size 32.
    const Speeds speeds[] = {{32, 0, 0, 3, 3}, {32, 9, 7, 3, 4}, {32, -2, 64, 3, 1}, {5, 9, 9, 1, 1}};
    for (const Speeds& s : speeds) {
        options.smallSize = s.small;
        dock->SetTransitionSpeeds(s.in, s.out);
        EXPECT_EQ(dock->magnifyInStep, s.inStep) << s.small << " " << s.in;
        EXPECT_EQ(dock->magnifyOutStep, s.outStep) << s.small << " " << s.out;
    }
}

TEST_F(Model, MouseLockAndDragging)
{
    dock->LockMouse();
    dock->LockMouse();
    EXPECT_EQ(dock->mouseLockCount, 2);
    POINT now;
    GetCursorPos(&now);
    // This holds only while the pointer rests between the lock and the reading above.
    EXPECT_EQ(dock->frozenPoint.x, now.x);
    EXPECT_FALSE(dock->IsDragging());
}

TEST_F(Model, EveryModelMagnifies)
{
    // A second model finds its own curve, not the first one's.
    ZTDock second(&options, nullptr);
    for (ZTDock* model : {dock.get(), &second}) {
        auto* item = new ZTDockItem(model);
        item->SetPosition(0, 0, true);
        model->InsertItem(item, 0);
        model->hoverState = 1;
        model->zoomSize = 64;
        // The curve is prepared for the zoom size before the row is laid out around a point.
        model->algorithm->Prepare(64);
        model->CopyTargetsToCurrent();
        int rowStart = model->rowStart, rowEnd = model->rowEnd;
        // 16 is the middle of the 32 wide item, the point where it reaches the full 64.
        EXPECT_TRUE(model->algorithm->LayoutAround(16, rowStart, rowEnd, 0));
        EXPECT_EQ(item->current.width, 64);
    }
}

TEST_F(Model, TheWindowlessModelHasAPlainLabelAndDragItem)
{
    // The label and the drag item are used only after this call has succeeded.
    ASSERT_TRUE(dock->Init());
    ASSERT_NE(dock->label, nullptr);
    ASSERT_NE(dock->dragItem, nullptr);
    ZTDockItem* item = Add(0);
    item->name = L"Notes";

    // The caption follows the item and reports success, drawing nowhere.
    EXPECT_TRUE(dock->label->ShowFor(item, true, false));
    EXPECT_EQ(dock->label->item, item);
    EXPECT_TRUE(dock->label->SetShown(true));
    dock->Refresh(true);

    // The dragged item copies the item, moves through the row and reports success.
    tolvane::ZTDockDragItem* drag = dock->dragItem;
    drag->SetItem(item);
    // The flag is what makes the dock report dragging.
    drag->active = true;
    EXPECT_TRUE(dock->IsDragging());
    EXPECT_TRUE(drag->Show(true));
    EXPECT_TRUE(drag->Update(RECT{0, 0, 32, 32}));
    EXPECT_TRUE(drag->MoveTo(10, 10));
    EXPECT_EQ(drag->GetWindowHandle(), nullptr);
    RECT rect{};
    drag->GetRect(&rect);
    // The size stays 128 although Update was just given a rectangle of 32.
    EXPECT_EQ(rect.right, 128);
    EXPECT_EQ(rect.bottom, 128);
    // Made while the drag is active, the new item carries the dragged item's name.
    ZTDockItem* copy = dock->CreateItem(1, 0, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), L"Notes");

    // A second initialisation replaces both.
    EXPECT_TRUE(dock->Init());
    // The new drag item starts inactive. The local pointer still means the replaced one, so the
    // dock is asked instead.
    EXPECT_FALSE(dock->IsDragging());
}
