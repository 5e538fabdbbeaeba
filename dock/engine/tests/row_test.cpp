// The dock model's row operations, state word, exclusion lists and requests by item id.
#include <gtest/gtest.h>

#include <vector>

#include "DockFixture.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemSep.h"
#include "engine/ZTItemOperation.h"

using tolvane::test::DockFixture;
using tolvane::ZTDock;

namespace {

// Drives the dock model with no real mouse, checking how its row, state word, exclusion lists,
// requests and hit geometry answer direct calls. The fixture feeds the dock a pointer the test
// sets and records the row-change notices it sends. Tests fill the row through Add and Fill, put
// the model in a chosen state by writing its public fields, make a call, then read the fields
// back. Many tables run on one dock, so a case may start from what the previous one left. The item
// widths and offsets expected rest on a small size of 32.
class Row : public DockFixture {
protected:
    Row()
    {
        dock->pointerSource = [this] { return pointer; };
        dock->rowChanged = [this](int index, int delta) { changes.push_back({index, delta}); };
    }
    ZTDockItem* Add(int index, ZTDockItem* item = nullptr)
    {
        if (!item)
            item = new ZTDockItem(dock.get());
        item->SetPosition(0, 0, true);
        dock->InsertItem(item, index);
        return item;
    }
    // Appends, because dock->count is read again on every round and so is the index just past the
    // last item.
    void Fill(int items)
    {
        for (int i = 0; i < items; ++i)
            Add(dock->count);
    }
    // Reads the target positions, not the current ones, so the result is the layout the row is
    // heading for, untouched by hover magnification.
    std::vector<int> Lefts() const
    {
        std::vector<int> lefts;
        for (ZTDockItem* item : dock->items)
            lefts.push_back(item->target.left);
        return lefts;
    }

    POINT pointer{0, 0};
    std::vector<std::pair<int, int>> changes;
};

// Checks on its removal that it had already left the row.
class RemovalWitness : public ZTDockItem {
public:
    // The flag belongs to the test, not to the item, so the result can be read once the item has
    // left the row.
    RemovalWitness(ZTDock* dock, bool* unlinked) : ZTDockItem(dock), unlinked(unlinked) {}
    // Looks in both places an item can be found, the id lookup and the slot at its index, since
    // leaving only one of them would still expose it to other code.
    bool OnRemove() override
    {
        *unlinked = dock->ItemById(id) == nullptr && dock->GetItem(index) != this;
        return true;
    }
    bool* unlinked;
};

} // namespace

TEST_F(Row, IndicesFollowInsertsAndRemovals)
{
    Fill(5);
    dock->state = tolvane::StateSlideOut | tolvane::StateGrowIn;
    dock->removalIndex = 3;
    dock->pendingIndex = 1;
    dock->menuItemIndex = 4;
    struct Step {
        bool insert;
        int index;
        int removal, pending, menu;
    };
    // The steps build on each other and cannot be reordered. Starting from 5 items with 3, 1 and 4
    // tracked, the insert at 2 shifts the removal index to 4 and the menu index to 5 but leaves
    // the pending index at 1. An index equal to the removed one becomes -1; a larger one drops by
    // one.
    const Step steps[] = {
        {true, 2, 4, 1, 5},    // before the sliding item, after the growing one
        {true, 6, 4, 1, 5},    // after all of them
        {false, 0, 3, 0, 4},   // before all of them
        {false, 5, 3, 0, 4},   // after all of them
        {false, 0, 2, -1, 3},  // the growing item itself: its animation ends
        {false, 2, -1, -1, 2}, // the sliding item itself
        {false, 2, -1, -1, -1},
    };
    for (const Step& s : steps) {
        if (s.insert)
            Add(s.index);
        else
            dock->RemoveItem(s.index);
        EXPECT_EQ(dock->removalIndex, s.removal) << s.insert << s.index;
        EXPECT_EQ(dock->pendingIndex, s.pending) << s.insert << s.index;
        EXPECT_EQ(dock->menuItemIndex, s.menu) << s.insert << s.index;
        // The last notice must name the index passed in, with +1 for an insert and -1 for a
        // removal.
        EXPECT_EQ(changes.back(), std::make_pair(s.index, s.insert ? 1 : -1));
    }
    // Losing the tracked item also ends its animation's state bit; otherwise the bit would stay
    // set with an index of -1.
    EXPECT_FALSE(dock->TestState(tolvane::StateGrowIn));
    EXPECT_FALSE(dock->TestState(tolvane::StateSlideOut));
    for (int i = 0; i < dock->count; ++i)
        EXPECT_EQ(dock->GetItem(i)->index, i);

    // Out of range: nothing.
    const int count = dock->count;
    dock->RemoveItem(count);
    dock->RemoveItem(-1);
    EXPECT_EQ(dock->count, count);
}

TEST_F(Row, RemovedItemsLeaveTheRowBeforeTheyAreTold)
{
    // The witness goes between two plain items, so after its removal another item moves into its
    // slot and the slot check compares against a real neighbour.
    Fill(2);
    bool unlinked = false;
    Add(1, new RemovalWitness(dock.get(), &unlinked));
    dock->RemoveItem(1);
    EXPECT_TRUE(unlinked);
    EXPECT_EQ(dock->count, 2);
    EXPECT_EQ(dock->itemsById.size(), 2u);
}

TEST_F(Row, WidthsMoveTheFollowingItems)
{
    options.itemDistance = 4;
    Fill(3);
    // Each left is the previous left plus 32 for the item and 4 for the distance.
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 36, 72}));
    EXPECT_FALSE(dock->SetItemWidth(32, 1)); // unchanged
    // Index 3 is one past the last of three items, so the call is refused and nothing moves.
    EXPECT_FALSE(dock->SetItemWidth(10, 3));
    EXPECT_TRUE(dock->SetItemWidth(10, 1));
    // Only items after the changed one move: 36 + 10 + 4 = 50. The row then ends at 50 + 32 = 82,
    // with no distance counted after the last item.
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 36, 50}));
    EXPECT_EQ(dock->rowEnd, 82);
    EXPECT_EQ(dock->normalLength, 82);
    dock->RemoveItem(0); // targets stay until the caller re-lays the row
    EXPECT_EQ(Lefts(), (std::vector<int>{36, 50}));
}

TEST_F(Row, StateWordPartners)
{
    struct Case {
        DWORD before, set, after;
    };
    // Bits 1 and 2 exclude each other, as do 16 and 32. Bits 4 and 8 are one-sided: setting 4
    // clears 8, but setting 8 keeps 4, giving 12. Unrelated bits survive, as 16 does in the third
    // case. In the last two cases the word simply becomes the value passed.
    const Case cases[] = {
        {2, 1, 1},       {1, 2, 2},     {8 | 16, 4, 4 | 16}, {4, 8, 12},
        {32 | 1, 16, 17}, {16, 32, 32}, {0xFF, 3, 3},        {7, 0, 0},
    };
    for (const Case& c : cases) {
        dock->state = c.before;
        dock->SetState(c.set);
        EXPECT_EQ(dock->state, c.after) << c.before << " " << c.set;
    }
    dock->state = 0;
    // Testing for 0 asks whether the whole word is empty. Otherwise one shared bit is enough, so 4
    // passes a test for 6.
    EXPECT_TRUE(dock->TestState(0));
    dock->state = 4;
    EXPECT_FALSE(dock->TestState(0));
    EXPECT_TRUE(dock->TestState(6));
    dock->ClearState(6);
    EXPECT_EQ(dock->state, 0u);
}

TEST_F(Row, CreatedItemsGrowInInsideTheRow)
{
    Fill(2);
    // A creation is refused while either row animation runs, as there is one pending index and one
    // removal index to track them.
    dock->state = tolvane::StateSlideOut;
    EXPECT_EQ(dock->CreateItem(0, 0, true), nullptr);
    dock->state = tolvane::StateGrowIn;
    EXPECT_EQ(dock->CreateItem(0, 0, true), nullptr);
    dock->state = 0;
    EXPECT_EQ(dock->CreateItem(0, 3, true), nullptr); // "application" has no class
    EXPECT_EQ(dock->count, 2);

    ZTDockItem* item = dock->CreateItem(99, 0, true); // clamped to the end
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(dock->count, 3);
    EXPECT_EQ(dock->GetItem(2), item);
    EXPECT_EQ(dock->pendingIndex, 2);
    EXPECT_TRUE(dock->TestState(tolvane::StateGrowIn));
    EXPECT_FALSE(item->visible);
    EXPECT_EQ(item->target.width, 0); // starts at width 0; the tick grows it
    // The item is already placed across the dock for the full size of 32; only its width along the
    // row starts at 0.
    EXPECT_EQ(item->target.top, dock->maxThickness - 32 - dock->edgeInset);
}

TEST_F(Row, SlideOutTakesOverOnlyTheGrowingItem)
{
    Fill(3);
    // With three items, index 3 is out of range.
    EXPECT_FALSE(dock->SlideOut(3));
    dock->state = tolvane::StateGrowIn;
    dock->pendingIndex = 1;
    dock->growSize = 20;
    EXPECT_FALSE(dock->SlideOut(2)); // another item waits
    EXPECT_EQ(dock->removalIndex, -1);
    EXPECT_EQ(dock->state, static_cast<DWORD>(tolvane::StateGrowIn));
    dock->effectBusy = 1;
    EXPECT_FALSE(dock->SlideOut(1));
    dock->effectBusy = 0;
    // The width reached so far, 20, passes from growSize to slideSize, so the item shrinks from
    // where it stood. The state bit changes over with it, which is why the next call finds a slide
    // under way.
    EXPECT_TRUE(dock->SlideOut(1)); // the growing item turns round
    EXPECT_EQ(dock->slideSize, 20);
    EXPECT_EQ(dock->growSize, 0);
    EXPECT_EQ(dock->removalIndex, 1);
    EXPECT_EQ(dock->state, static_cast<DWORD>(tolvane::StateSlideOut));
    EXPECT_FALSE(dock->SlideOut(0)); // one slide at a time
}

TEST_F(Row, MovesAndSwaps)
{
    Fill(3);
    ZTDockItem* a = dock->GetItem(0);
    ZTDockItem* b = dock->GetItem(1);
    ZTDockItem* c = dock->GetItem(2);
    EXPECT_FALSE(dock->MoveItem(0, 2)); // both visible
    a->visible = false;
    dock->pendingIndex = 0;
    // Hiding the moved item is what lets the move through. The lefts are laid out again from 0 in
    // the new order, and the pending index follows the item from 0 to 2.
    EXPECT_TRUE(dock->MoveItem(0, 2));
    EXPECT_EQ(dock->items, (std::vector<ZTDockItem*>{b, c, a}));
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 32, 64}));
    EXPECT_EQ(a->index, 2);
    EXPECT_EQ(dock->pendingIndex, 2);
    EXPECT_FALSE(dock->MoveItem(1, 5));

    // The displaced neighbour slides in from its old place; on the top edge the other way.
    struct Case {
        int position, from, to;
        int offset; // of the displaced neighbour right after the swap
    };
    // The offset is the old place minus the new one. At position 4, swapping 0 to 1 takes the
    // neighbour from 32 to 0, so it starts at +32; swapping 1 to 0 gives -32. Positions 1 and 7
    // flip the sign, 10 does not.
    const Case cases[] = {{4, 0, 1, 32}, {4, 1, 0, -32}, {1, 0, 1, -32}, {10, 0, 1, 32}, {7, 1, 0, 32}};
    for (const Case& s : cases) {
        AtPosition(s.position);
        Fill(2);
        // Fetched before the swap, because afterwards its index belongs to the item that was
        // moved.
        ZTDockItem* displaced = dock->GetItem(s.from < s.to ? 1 : 0);
        dock->SwapNeighbours(s.from, s.to);
        EXPECT_TRUE(displaced->HasOperation(tolvane::ZTItemOpMoveInPlace::kind)) << s.position;
        EXPECT_EQ(displaced->moveOffset, s.offset) << s.position << s.from;
        EXPECT_FALSE(dock->GetItem(s.to)->HasOperations());
    }
    dock->InsertItem(new ZTDockItemSep(dock.get()), 0);
    dock->SwapNeighbours(1, 0);
    EXPECT_FALSE(dock->GetItem(1)->HasOperations()); // separators never move animated
    // The separator now stands at 1, so the swap did happen and only its animation was left out.
    EXPECT_EQ(dock->GetItem(1)->type, 1);
}

TEST_F(Row, ExclusionListsAreNormalised)
{
    dock->AddExclusion(L"c:/x/app.exe", 0);
    dock->AddExclusion(L"C:\\X\\APP.EXE", 0);
    dock->AddExclusion(L"d:/\u00e9/b.exe", 1);
    dock->AddExclusion(L"c:/x/other.exe", 2);
    dock->AddExclusion(L"", 0);
    // Both spellings of the first path become one entry, with backslashes and upper case. The
    // empty path and the one for list 2 add nothing here.
    EXPECT_EQ(dock->excludedApplications.size(), 1u);
    EXPECT_TRUE(dock->IsExcluded(L"C:\\X\\APP.EXE", 0));
    EXPECT_FALSE(dock->IsExcluded(L"c:/x/app.exe", 0)); // looked up exactly as passed
    EXPECT_FALSE(dock->IsExcluded(L"C:\\X\\APP.EXE", 1));
    EXPECT_TRUE(dock->IsExcluded(L"D:\\\u00c9\\B.EXE", 1));
    EXPECT_FALSE(dock->IsExcluded(L"C:\\X\\OTHER.EXE", 2));
    // An unknown list number yields the applications set here, although adding or looking up with
    // that number has no effect on it.
    EXPECT_EQ(&dock->GetExclusionSet(2), &dock->excludedApplications);
    dock->RemoveExclusion(L"c:/x/APP.exe", 0);
    EXPECT_TRUE(dock->excludedApplications.empty());

    ZTDockItem* item = Add(0);
    item->SetLink(L"C:/Tools/Tool.exe");
    dock->ExcludeItem(item);
    EXPECT_TRUE(dock->IsExcluded(L"C:\\TOOLS\\TOOL.EXE", 0));
    EXPECT_FALSE(item->indicatorVisible);
    EXPECT_TRUE(item->keepAspect);
}

TEST_F(Row, LookupsAndRequestsById)
{
    ZTDockItem* item = Add(0);
    item->SetLink(L"C:/Tools/Tool.exe");
    item->window = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(dock->ItemByLinkKey(L"c:/tools/TOOL.EXE"), item);
    EXPECT_EQ(dock->ItemByLinkKey(L"C:/TOOLS/OTHER.EXE"), nullptr);
    EXPECT_EQ(dock->ItemByWindow(reinterpret_cast<HWND>(0x1234)), item);
    EXPECT_EQ(dock->ItemByWindow(nullptr), nullptr);

    const INT_PTR unknown = 12345;
    EXPECT_FALSE(dock->RedrawItem(unknown));
    EXPECT_FALSE(dock->RenameItem(unknown, L"x"));
    EXPECT_FALSE(dock->SetItemIcon(unknown, L"x"));
    EXPECT_FALSE(dock->SetItemIndicator(unknown, true));
    EXPECT_FALSE(dock->Bounce(unknown, false));
    // With true as the second argument the number is a row index, not an id, and this row has only
    // index 0.
    EXPECT_FALSE(dock->Bounce(5, true));

    // Renamed (a change of letter case too), with no caption on screen to redraw.
    item->SetName(L"tool");
    EXPECT_FALSE(dock->RenameItem(item->id, L"TOOL"));
    EXPECT_EQ(item->name, L"TOOL");

    dock->redraw = 0;
    EXPECT_TRUE(dock->SetItemIndicator(item->id, true));
    EXPECT_TRUE(item->running);
    EXPECT_EQ(dock->redraw, 1);
    dock->redraw = 0;
    // The return value says the item was found, not that something changed; setting the same value
    // again asks for no redraw.
    EXPECT_TRUE(dock->SetItemIndicator(item->id, true));
    EXPECT_EQ(dock->redraw, 0);
    EXPECT_TRUE(dock->SetItemIndicator(item->id, false));
    EXPECT_FALSE(item->running);

    // The answer is the dock's visibility, whatever the id; unknown ids leave the rectangle.
    RECT out{1, 2, 3, 4};
    dock->hidden = 0;
    EXPECT_TRUE(dock->GetItemRect(unknown, &out));
    EXPECT_EQ(out.left, 1);
    EXPECT_EQ(out.bottom, 4);
    dock->hidden = 1;
    EXPECT_FALSE(dock->GetItemRect(item->id, &out));
    // The rectangle is filled in for a known id even though the answer is false for a hidden dock.
    EXPECT_EQ(out.right - out.left, 32);
    // A dock being revealed counts as visible while hidden is still 1, and a null rectangle is
    // accepted.
    dock->state = tolvane::StateReveal;
    EXPECT_TRUE(dock->GetItemRect(unknown, nullptr));
}

TEST_F(Row, BouncesOnlyWhenAnimatingAndNotBouncing)
{
    ZTDockItem* item = Add(0);
    // The counter is shared by all operations, so the test compares against its value at the
    // start.
    const int live = tolvane::ZTItemOperation::liveCount;
    options.itemAnimation = false;
    // With animation off the request still succeeds, but no operation is created.
    EXPECT_TRUE(dock->Bounce(0, true));
    EXPECT_FALSE(item->HasOperations());
    options.itemAnimation = true;
    EXPECT_TRUE(dock->Bounce(item->id, false));
    EXPECT_TRUE(dock->Bounce(0, true)); // already bouncing: nothing new
    EXPECT_EQ(tolvane::ZTItemOperation::liveCount, live + 1);
    EXPECT_EQ(dock->redraw, 1);
}

TEST_F(Row, GeometryOfPointsInTheDockWindow)
{
    // 3 items of 32 from 0: row 0..96. Window 200 long, 86 thick (grow 52).
    Fill(3);
    dock->maxLength = 200;
    dock->zoomSize = 64;
    struct Case {
        int position;
        POINT p;
        bool outside;
    };
    // The row is centred in the window: (200 - 96) / 2 = 52, so it spans 52 to 148, both ends
    // included. Across, the magnified size of 64 is measured from the screen edge: 86 - 64 = 22 to
    // 86 at positions 4 and 10, 0 to 64 at 1 and 7.
    const Case cases[] = {
        {4, {52, 60}, false},  {4, {148, 86}, false}, {4, {51, 60}, true}, {4, {149, 60}, true},
        {4, {60, 21}, true},   {4, {60, 22}, false},  {4, {60, 87}, true}, {1, {60, 0}, false},
        {1, {60, 64}, false},  {1, {60, 65}, true},   {1, {60, -1}, true}, {10, {60, 52}, false},
        {10, {21, 52}, true},  {7, {64, 52}, false},  {7, {65, 52}, true}, {7, {10, 149}, true},
    };
    for (const Case& c : cases) {
        dock->position = c.position;
        EXPECT_EQ(dock->IsOutside(c.p), c.outside) << c.position << " " << c.p.x << "," << c.p.y;
    }

    // While an item is dragged the row reaches one slot (32) further at both ends, on every
    // edge; across it is as before.
    delete dock->dragItem;
    dock->dragItem = new tolvane::ZTDockDragItem(dock.get());
    dock->dragItem->active = true;
    // One slot more at each end gives 52 - 32 = 20 and 148 + 32 = 180.
    const Case dragging[] = {
        {4, {20, 60}, false}, {4, {19, 60}, true},   {4, {180, 60}, false}, {4, {181, 60}, true},
        {4, {170, 21}, true}, {1, {20, 0}, false},   {1, {181, 0}, true},   {10, {60, 20}, false},
        {10, {60, 19}, true}, {7, {10, 180}, false}, {7, {10, 181}, true},  {7, {65, 180}, true},
    };
    for (const Case& c : dragging) {
        dock->position = c.position;
        EXPECT_EQ(dock->IsOutside(c.p), c.outside) << "dragging " << c.position << " " << c.p.x << "," << c.p.y;
    }
    dock->dragItem->active = false;

    dock->position = 4;
    // Coordinates along the row count from its start at 52, so 60 becomes 8.
    EXPECT_EQ(dock->AxisCoord(POINT{60, 5}), 8);
    dock->hoverState = 1;
    EXPECT_EQ(dock->CrossCoord(POINT{60, 30}), 30);
    dock->position = 1;
    EXPECT_EQ(dock->CrossCoord(POINT{60, 30}), 56); // mirrored: 86 - 30
    dock->position = 7;
    EXPECT_EQ(dock->AxisCoord(POINT{5, 60}), 8);
    EXPECT_EQ(dock->CrossCoord(POINT{30, 60}), 56);
    dock->hoverState = 0;
    EXPECT_EQ(dock->CrossCoord(POINT{30, 60}), 56 + 32 - 86);

    dock->dragThresholdX = 4;
    dock->dragThresholdY = 8;
    // Half of each threshold counts in either direction, and reaching it is enough: 2 across and 4
    // down. Here the pointer moved by 1 and 3, so neither is reached.
    EXPECT_FALSE(dock->DragThresholdExceeded(POINT{11, 13}, POINT{10, 10}));
    EXPECT_TRUE(dock->DragThresholdExceeded(POINT{12, 10}, POINT{10, 10}));
    EXPECT_TRUE(dock->DragThresholdExceeded(POINT{10, 6}, POINT{10, 10}));
}

TEST_F(Row, RelayoutAndRefreshAroundThePointer)
{
    Fill(5);
    dock->FullLayout(false);
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 32, 64, 96, 128}));
    RECT rect;
    dock->GetDockRect(&rect);
    const int grow = dock->HalfGrowthRoom();
    ASSERT_GT(grow, 0);

    // Hovered over the middle of item 2, the pointer in screen coordinates.
    dock->hoverState = 1;
    dock->zoomSize = 64;
    // The row starts the growth room inside the window, and 80 is the middle of item 2, which
    // spans 64 to 96. At 64 wide it stays centred there, so its left is 80 - 32 = 48.
    pointer = POINT{rect.left + grow + 80, rect.top + 40};
    dock->Refresh(true);
    EXPECT_EQ(dock->GetItem(2)->current.width, 64);
    EXPECT_EQ(dock->GetItem(2)->current.left, 80 - 32);

    // The frozen point wins while the mouse is locked.
    dock->frozenPoint = POINT{rect.left + grow + 16, rect.top + 40};
    // The pointer still rests over item 2, so item 0 reaching full size shows that the frozen
    // point was used.
    dock->mouseLockCount = 1;
    dock->Refresh(false);
    EXPECT_EQ(dock->GetItem(0)->current.width, 64);
    EXPECT_LT(dock->GetItem(2)->current.width, 64);
    dock->mouseLockCount = 0;

    // A new item starts at width 0 and the row closes up behind it.
    dock->hoverState = 0;
    dock->Relayout(true, 1);
    EXPECT_EQ(dock->GetItem(1)->target.width, 0);
    // Item 1 takes no room, so item 2 shares its left of 32, and the length is four items of 32.
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 32, 32, 64, 96}));
    EXPECT_EQ(dock->normalLength, 128);
}
