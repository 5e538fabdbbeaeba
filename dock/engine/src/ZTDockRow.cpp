// The dock model's row: inserting, removing, resizing, swapping and moving items, items that
// grow in and slide out, the state word, lookups and the requests made by item id.
#include <cstdlib>

#include "engine/AppLock.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemFactory.h"
#include "engine/ZTDockLabel.h"
#include "engine/ZTItemOperation.h"
#include "foundation/ZTDockOptions.h"

namespace tolvane {

namespace {

// Re-places the targets from index on, each after its predecessor.
void FollowPredecessors(std::vector<ZTDockItem*>& items, int from, int firstLeft, int gap)
{
    // The items before the starting index must already be in place. With firstLeft 10, gap 4 and
    // widths of 48, the lefts become 10, 62 and 114. An index just past the last item changes
    // nothing.
    for (size_t i = static_cast<size_t>(from); i < items.size(); ++i)
        items[i]->target.left = i == 0 ? firstLeft : items[i - 1]->target.Right() + gap;
}

} // namespace

ZTDockItem* ZTDock::GetItem(int index) const
{
    // The -1 that stands for no item gives null as well, so callers may pass a stored index
    // unchecked.
    if (index < 0 || index >= count)
        return nullptr;
    return items[static_cast<size_t>(index)];
}

ZTDockItem* ZTDock::ItemById(INT_PTR id) const
{
    const auto found = itemsById.find(id);
    return found == itemsById.end() ? nullptr : found->second;
}

ZTDockItem* ZTDock::ItemByWindow(HWND hwnd) const
{
    for (ZTDockItem* item : items)
        if (item->OwnsWindow(hwnd))
            return item;
    return nullptr;
}

ZTDockItem* ZTDock::ItemByLinkKey(const wchar_t* key) const
{
    // Both keys go through UpperPathKey, so the stored one need not be normalised already. The
    // first match in row order wins.
    const CString wanted = UpperPathKey(key);
    for (ZTDockItem* item : items)
        if (UpperPathKey(item->linkKey) == wanted)
            return item;
    return nullptr;
}

// Keeps stored indices on the same items after the row has changed. An insertion at 2 turns 2 into
// 3. A removal at 2 turns 3 into 2 and 2 itself into -1; an index of 1 stays in both cases.
void ZTDock::ShiftIndices(int index, int delta)
{
    auto shift = [&](int& value, DWORD bit) {
        if (value < 0)
            return;
        if (delta < 0 && value == index) {
            // The sliding or growing item itself went: its animation ends with it.
            value = -1;
            state &= ~bit;
        } else if (value >= index + (delta < 0 ? 1 : 0)) {
            value += delta;
        }
    };
    shift(removalIndex, StateSlideOut);
    shift(pendingIndex, StateGrowIn);
    // The menu's item has no animation, so there is no state bit to clear with it.
    shift(menuItemIndex, 0);
    if (rowChanged)
        rowChanged(index, delta);
}

// From here on the row owns the item, and RemoveItem deletes it. With an index outside 0 to count
// nothing is inserted and the item stays with the caller; count itself appends.
void ZTDock::InsertItem(ZTDockItem* item, int index)
{
    if (!item || index < 0 || index > count)
        return;
    items.insert(items.begin() + index, item);
    // The vector has already grown while count has not, so the last index is count.
    for (int i = index; i <= count; ++i)
        items[static_cast<size_t>(i)]->index = i;
    FollowPredecessors(items, index, startInset, options->itemDistance);
    itemsById[item->id] = item;
    ++count;
    ShiftIndices(index, +1);
    UpdateExtents();
    // One more item may force a smaller size for the whole row. While LoadItems runs this returns
    // at once, and the fitting is done once at the end.
    FitRow();
}

void ZTDock::RemoveItem(int index)
{
    if (count == 0 || index < 0 || index >= count)
        return;
    // Unlinked before OnRemove: it may wait on another program, while sent messages change the row.
    ZTDockItem* item = items[static_cast<size_t>(index)];
    items.erase(items.begin() + index);
    // count still includes the removed item here, hence the - 1.
    for (int i = index; i < count - 1; ++i)
        items[static_cast<size_t>(i)]->index = i;
    itemsById.erase(item->id);
    --count;
    ShiftIndices(index, -1);
    item->OnRemove();
    delete item;
    FitRow(); // the row may take the chosen size again
}

// Changes only the targets: the item's width and the lefts of those after it. The current
// rectangles follow with CopyTargetsToCurrent. False means that there is no such item or that it
// has this width already.
bool ZTDock::SetItemWidth(int width, int index)
{
    ZTDockItem* item = GetItem(index);
    if (!item || item->target.width == width)
        return false;
    item->target.width = width;
    FollowPredecessors(items, index + 1, startInset, options->itemDistance);
    UpdateExtents();
    return true;
}

void ZTDock::SwapNeighbours(int from, int to)
{
    if (std::abs(from - to) != 1 || count <= 1 || !GetItem(from) || !GetItem(to))
        return;
    const int lo = from < to ? from : to;
    const int hi = lo + 1;
    ZTDockItem* a = items[static_cast<size_t>(lo)];
    ZTDockItem* b = items[static_cast<size_t>(hi)];
    // Taken before the lefts are overwritten, as the slide below needs the old distance.
    const int delta = b->target.left - a->target.left;
    b->target.left = a->target.left;
    // Builds on the left just given to b. With a at 10 and 48 wide, b at 62 and 20 wide and a gap
    // of 4, b goes to 10 and a to 34. The pair still ends at 82, so no later item has to move.
    a->target.left = b->target.Right() + options->itemDistance;
    items[static_cast<size_t>(lo)] = b;
    items[static_cast<size_t>(hi)] = a;
    b->index = lo;
    a->index = hi;

    const bool movingUp = from < to;
    // The item that gives way, not the one being moved.
    ZTDockItem* displaced = movingUp ? b : a;
    if (displaced->type == 1)
        return; // separators never animate
    // The neighbour slides in from its old place; the top and left edges run the other way.
    bool fromAbove = movingUp;
    if (IsMirrored())
        fromAbove = !fromAbove;
    displaced->AddOperation(new ZTItemOpMoveInPlace(displaced, fromAbove ? delta : -delta, fromAbove),
                            ZTItemOpMoveInPlace::kind, true);
}

bool ZTDock::MoveItem(int from, int to)
{
    if (from == to || count <= 1 || !GetItem(from) || !GetItem(to))
        return false;
    if (GetItem(from)->visible && GetItem(to)->visible)
        return false; // only a hidden dragged item moves through the row
    const int step = from < to ? 1 : -1;
    // Goes one place at a time so that each item passed shifts by one slot with its own slide;
    // from 1 to 4 takes three swaps.
    for (int at = from; at != to; at += step) {
        SwapNeighbours(at, at + step);
        // These indices follow their items through each swap. Moving 1 to 3 with pendingIndex at 2
        // leaves it at 1, since that item was passed in the first step.
        for (int* followed : {&pendingIndex, &removalIndex}) {
            if (*followed == at)
                *followed = at + step;
            else if (*followed == at + step)
                *followed = at;
        }
    }
    return true;
}

ZTDockItem* ZTDock::CreateItem(int index, int type, bool fresh)
{
    // Only one item grows or slides at a time, because one index and one size are kept for each
    // animation. Callers must expect null.
    if (state & (StateSlideOut | StateGrowIn))
        return nullptr;
    // During a drag only the dragged item may come back, which is asked for with fresh false.
    if (IsDragging() && fresh)
        return nullptr;
    // An index beyond the row would leave the new item outside it.
    if (index < 0)
        index = 0;
    if (index > count)
        index = count;
    // An item dragged back onto the dock returns as a copy of the dragged clone.
    ZTDockItem* item = nullptr;
    if (IsDragging() && !fresh && dragItem->clone)
        item = dragItem->CloneItem();
    else
        item = factory->CreateByType(this, type);
    if (!item)
        return nullptr;
    item->SetPosition(0, maxThickness - RowSmallSize() - edgeInset, false);
    item->visible = false;
    InsertItem(item, index);
    // Set after InsertItem, whose ShiftIndices would otherwise push it one place past the new
    // item.
    pendingIndex = index;
    state |= StateGrowIn;
    // Sets the new item's width to 0, so that it grows from nothing.
    Relayout(true, pendingIndex);
    return item;
}

bool ZTDock::SlideOut(int index)
{
    if ((state & StateSlideOut) || !GetItem(index))
        return false;
    if (state & StateGrowIn) {
        if (IsEffectBusy())
            return false;
        // Only the growing item itself can turn round; another item waits for the next request.
        if (index != pendingIndex)
            return false;
        // The slide starts at the width reached so far: an item grown to 20 pixels shrinks from 20
        // and does not jump to full size first.
        slideSize = growSize;
        growSize = 0;
    }
    removalIndex = index;
    state = (state & ~StateGrowIn) | StateSlideOut;
    return true;
}

// Puts the items back to their rest rectangles, which Relayout and Refresh do before laying the
// row around the pointer.
void ZTDock::CopyTargetsToCurrent()
{
    for (ZTDockItem* item : items)
        item->current = item->target;
}

void ZTDock::InitItems()
{
    for (ZTDockItem* item : items)
        item->Initialize();
}

void ZTDock::ShowIndicators(bool on)
{
    for (ZTDockItem* item : items)
        item->indicatorVisible = on;
    redraw = 1;
}

bool ZTDock::HasSeparator() const
{
    for (ZTDockItem* item : items)
        if (item->type == 1)
            return true;
    return false;
}

// A single bit is added to the word and its opposite removed, so magnifying in and out, or
// revealing and hiding, never stand together.
void ZTDock::SetState(DWORD bits)
{
    switch (bits) {
    case StateMagnifyIn: state = (state | StateMagnifyIn) & ~StateMagnifyOut; break;
    case StateMagnifyOut: state = (state | StateMagnifyOut) & ~StateMagnifyIn; break;
    case StateSlideOut: state = (state | StateSlideOut) & ~StateGrowIn; break;
    case StateGrowIn: state |= StateGrowIn; break;
    case StateReveal: state = (state | StateReveal) & ~StateHide; break;
    case StateHide: state = (state | StateHide) & ~StateReveal; break;
    // Any other value, 0 or a combination of bits, replaces the whole word and drops the
    // animations not named in it.
    default: state = bits; break;
    }
}

bool ZTDock::Bounce(INT_PTR which, bool byIndex)
{
    ZTDockItem* item = byIndex ? GetItem(static_cast<int>(which)) : ItemById(which);
    if (!item)
        return false;
    // A bounce already running is not stacked with a second one. The result is true even then, or
    // with animation switched off: it only tells that the item was found.
    if (!item->HasOperation(ZTItemOpBounce::kind) && options->itemAnimation)
        item->AddOperation(new ZTItemOpBounce(item, options->itemAnimationCount), ZTItemOpBounce::kind, true);
    redraw = 1;
    return true;
}

bool ZTDock::RedrawItem(INT_PTR id)
{
    ZTDockItem* item = ItemById(id);
    if (!item)
        return false;
    const bool composed = item->ComposeDockletImage(nullptr);
    if (composed)
        redraw = 1;
    return composed;
}

// False does not mean that the rename failed: the name may be set while no caption on screen shows
// it.
bool ZTDock::RenameItem(INT_PTR id, const wchar_t* text)
{
    ZTDockItem* item = ItemById(id);
    if (!item || !item->SetName(text))
        return false;
    // Only a caption on screen needs redrawing.
    if (!label || !label->shown || label->item != item)
        return false;
    redraw = 1;
    return true;
}

bool ZTDock::SetItemIcon(INT_PTR id, const wchar_t* path)
{
    ZTDockItem* item = ItemById(id);
    if (!item)
        return false;
    const bool changed = item->SetIcon(path);
    if (changed)
        redraw = 1;
    return changed;
}

bool ZTDock::SetItemIndicator(INT_PTR id, bool on)
{
    ZTDockItem* item = ItemById(id);
    if (!item)
        return false;
    // An unchanged indicator costs no redraw, yet the result is true for any item that exists.
    if (item->running != on) {
        item->SetRunning(on);
        redraw = 1;
    }
    return true;
}

// The result tells whether the dock is in view or being revealed, not whether the item was found.
// For an unknown id the rectangle is left as it was.
bool ZTDock::GetItemRect(INT_PTR id, RECT* out)
{
    ZTDockItem* item = ItemById(id);
    if (item && out) {
        RowRect screen;
        item->GetScreenRect(screen);
        *out = RECT{screen.left, screen.top, screen.left + screen.width, screen.top + screen.height};
    }
    return !hidden || (state & StateReveal) != 0;
}

} // namespace tolvane
