// The fish-eye magnification of the dock's row (see AlgMagnification.h).
#include "engine/AlgMagnification.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace tolvane {

namespace {

// Saturates to the int range instead of wrapping, so an oversized length or curve height ends up
// at INT_MAX or INT_MIN and never changes sign.
int Clamp32(int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

// The row is borrowed here and must outlive this object; the other constructor takes ownership
// instead.
AlgMagnification::AlgMagnification(MagnifiedRow& row) : row(&row) {}

// The raw pointer has to be read before the move empties the parameter. Members are initialised in
// declaration order, so row must stay declared ahead of ownedRow.
AlgMagnification::AlgMagnification(std::unique_ptr<MagnifiedRow> owned)
    : row(owned.get()), ownedRow(std::move(owned))
{
}

AlgMagnification::~AlgMagnification() = default;

// Builds the curve for the zoomed size m that ZoomItemRect looks sizes up in. The table is
// remembered by m alone, so calling again with the same m costs nothing.
void AlgMagnification::Prepare(int m)
{
    if (m == lastSize)
        return;
    int k = row->ItemsMagnify() / 2 + 1;
    if (k < 1)
        k = 1; // a negative item count in the options file must not divide by zero
    const int small = row->SmallSize();
    const int64_t step = (static_cast<int64_t>(m) - small + 1) / k;
    lastSize = m;
    // Half the zoomed item, then k item widths climbing from small by step, then k gaps. With m =
    // 128, small = 48, four magnified items and a gap of 4: k = 3, step = 81 / 3 = 27, and the
    // length is 65 + (48 + 75 + 102) + 12 = 302.
    int64_t length = m / 2 + 1;
    for (int i = 0; i < k; ++i)
        length += small + i * step;
    length += static_cast<int64_t>(k) * row->ItemDistance();
    BuildTable(Clamp32(length), m, 0);
}

// Fills the table with a quarter ellipse, n wide and a high, raised by b: entry i is the item
// height the curve allows at i pixels from the pointer. It uses integer error terms only, no
// square roots. With n = 4, a = 2, b = 0 the table becomes 2, 2, 2, 1.
void AlgMagnification::BuildTable(int n, int a, int b)
{
    if (n < 1) {
        table.clear();
        return;
    }
    if (static_cast<int>(table.size()) != n)
        table.assign(static_cast<size_t>(n), 0);

    // Both walks can step past the ends of the table, so indexes outside it are dropped here
    // instead of being tested in each loop.
    auto store = [&](int64_t index, int64_t value) {
        if (index >= 0 && index < n)
            table[static_cast<size_t>(index)] = Clamp32(value);
    };
    // 64-bit accumulators: 2·n²·a and a²·(1 - 2n) overflow 32 bits for sizes the options allow.
    const int64_t nn = static_cast<int64_t>(n) * n;
    const int64_t aa = static_cast<int64_t>(a) * a;

    // First region: from (n, 0) while the curve is steeper than 45 degrees.
    int64_t x = n, y = 0;
    int64_t xChange = aa * (1 - 2 * static_cast<int64_t>(n));
    int64_t yChange = nn;
    int64_t error = 0;
    // stopX and stopY track 2·a²·x and 2·n²·y; where they cross, the slope is 45 degrees and the
    // walk along this axis ends.
    int64_t stopX = 2 * aa * n, stopY = 0;
    while (stopX >= stopY) {
        store(x - 1, b + y);
        ++y;
        stopY += 2 * nn;
        error += yChange;
        yChange += 2 * nn;
        // x moves in only when that brings the point nearer to the true curve; y rises on every
        // pass.
        if (2 * error + xChange > 0) {
            --x;
            stopX -= 2 * aa;
            error += xChange;
            xChange += 2 * aa;
        }
    }

    // Second region: from (0, a) along the flat top of the curve.
    x = 0;
    y = a;
    xChange = aa;
    yChange = nn * (1 - 2 * static_cast<int64_t>(a));
    error = 0;
    stopX = 0;
    stopY = 2 * nn * a;
    while (stopX <= stopY) {
        // Where the regions meet, this overwrites what the first one stored: in the n = 4, a = 2
        // example, entry 3 goes from 0 to 1.
        store(x, b + y);
        ++x;
        stopX += 2 * aa;
        error += xChange;
        xChange += 2 * aa;
        if (2 * error + yChange > 0) {
            --y;
            stopY -= 2 * nn;
            error += yChange;
            yChange += 2 * nn;
        }
    }
}

// Finds the size at which the item, growing from its own height, first reaches the curve, and
// writes the scaled rectangle to dst. False means the item stays unzoomed. It reads the table, so
// Prepare has to run first for the curve to match maximum.
bool AlgMagnification::ZoomItemRect(const RowRect& src, RowRect& dst, int x, int minimum, int maximum)
{
    // Copied up front so that dst is usable on each false return; ExtentAt and ZoomAroundPointer
    // rely on this when they ignore the answer.
    dst = src;
    if (maximum < minimum || !row->MagnificationOn())
        return false;
    const int L = src.left, W = src.width, H = src.height;
    if (H <= 0)
        return false; // nothing to scale, and the slope below would divide by zero

    int d;
    int f;
    bool inside;
    bool before = false;
    // f is the distance from pointer to item centre, the first table index; d is the part of it
    // that grows with the item. Under the pointer the whole distance scales; beside it only the
    // half width does, while the space e up to the near edge stays fixed.
    if (L <= x && x <= L + W) {
        d = std::abs(x - (L + W / 2));
        f = d;
        inside = true;
    } else {
        d = W / 2;
        before = x < L;
        const int e = before ? L - x : x - L - W;
        f = d + e;
        inside = false;
    }

    const int length = static_cast<int>(table.size());
    int s = H;
    // With d at 0 the index would never advance, so the size is chosen directly: the pointer is at
    // the exact centre, or an item at most one pixel wide lies beside it.
    if (d == 0) {
        s = row->IsHovered() ? maximum : minimum;
    } else if (d >= H) {
        // Flat line: one table index per step, the size rising by H/d per index.
        int accumulator = 0;
        int i = f;
        while (i < length && s < table[static_cast<size_t>(i)]) {
            accumulator += H;
            if (accumulator > d) {
                ++s;
                accumulator -= d;
            }
            ++i;
        }
        // Running off the end of the table means the curve was never met, so the item keeps its
        // own height.
        if (i >= length)
            s = H;
    } else {
        // Steep line: one size per step, the index advancing by d/H per size.
        int accumulator = 0;
        bool met = false;
        // The index follows f + d·(t - H) / H without a division per step; the accumulator carries
        // the remainder.
        for (int t = H; t <= maximum + 1; ++t) {
            if (f >= length || t >= table[static_cast<size_t>(f)]) {
                s = t;
                met = true;
                break;
            }
            accumulator += d;
            if (accumulator > H) {
                ++f;
                accumulator -= H;
            }
        }
        if (!met)
            s = H;
    }

    // An item of zero width is exempt: answering true for it lets the outward walks go on to the
    // neighbours behind it.
    if (s == minimum && W != 0)
        return false;

    const int w = static_cast<int>(static_cast<int64_t>(W) * s / H);
    // Under the pointer the item grows around it, so the pointer keeps its relative place. For L =
    // 100, W = H = 48, x = 130 and s = 128, left is 130 - 30·128/48 = 50 and the pointer stays at
    // 80 of 128, as it was at 30 of 48. Beside the pointer, the edge facing it stays put.
    if (inside)
        dst.left = x - static_cast<int>(static_cast<int64_t>(x - L) * s / H);
    else if (before)
        dst.left = L;
    else
        dst.left = L + W - w;
    // The bottom edge is kept, so items grow upward.
    dst.top = src.top + H - s;
    dst.width = w;
    dst.height = s;
    return true;
}

// Splits each gap between its two neighbours so that no pixel between items is left unclaimed: a
// gap of 5 gives 3 to the item before it and 2 to the one after. The outer ends of the row get no
// margin.
AlgMagnification::Span AlgMagnification::SpanOf(int index, bool useCurrent) const
{
    const ItemRect* item = row->RowItem(index);
    const RowRect& r = useCurrent ? item->current : item->target;
    const int gap = row->ItemDistance();
    const int count = row->ItemCount();
    const int lead = index == 0 ? 0 : gap / 2;
    const int trail = index == count - 1 ? 0 : gap - gap / 2;
    return Span{r.left, r.width, lead, trail};
}

// Binary search, so the items must be ordered from left to right. A miss returns high: -1 for an
// empty row or left of the first item, the last index beyond the last one.
int AlgMagnification::IndexAt(int x, bool useCurrent)
{
    int low = 0, high = row->ItemCount() - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const Span s = SpanOf(middle, useCurrent);
        if (s.left - s.lead <= x && x <= s.left + s.width + s.trail)
            return middle;
        if (x < s.left)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return high;
}

// Answers the insertion slot: before the item hit in its left half, after it in its right half.
// For left = 100, width 48 and margins of 2 and 2, x = 124 gives middle and 125 gives middle + 1.
// A miss returns the high bound the search narrowed to.
int AlgMagnification::InsertIndexAt(int x, int low, int high, bool useCurrent)
{
    if (low > high)
        return high;
    const int middle = low + (high - low) / 2;
    const Span s = SpanOf(middle, useCurrent);
    if (s.left - s.lead <= x && x <= s.left + s.width + s.trail)
        return x > s.left + (s.lead + s.width + s.trail) / 2 - s.lead ? middle + 1 : middle;
    if (x < s.left)
        return InsertIndexAt(x, low, middle - 1, useCurrent);
    return InsertIndexAt(x, middle + 1, high, useCurrent);
}

// Like InsertIndexAt, but the middle of an item stands for the item itself and only the outer two
// fifths on either side for its neighbours. An invisible item claims its whole span.
int AlgMagnification::DropIndexAt(int x, int low, int high, bool useCurrent)
{
    if (low > high)
        return high;
    const int middle = low + (high - low) / 2;
    const Span s = SpanOf(middle, useCurrent);
    if (s.left - s.lead <= x && x <= s.left + s.width + s.trail) {
        if (!row->IsRowItemVisible(middle))
            return middle;
        // For left = 100, width 48 and margins of 2 and 2, q = 104 / 5 = 20: up to 118 is the left
        // neighbour, from 130 the right one, and 119 to 129 the item itself.
        const int q = 2 * (s.lead + s.width + s.trail) / 5;
        if (x <= s.left + q - s.lead)
            return middle - 1;
        if (x >= s.left + s.width + s.trail - q)
            return middle + 1;
        return middle;
    }
    if (x < s.left)
        return DropIndexAt(x, low, middle - 1, useCurrent);
    return DropIndexAt(x, middle + 1, high, useCurrent);
}

// Zooms the item under the pointer, then walks outward on both sides until an item no longer
// grows. The stops name the first unzoomed item on each side, or -1 and the item count when there
// is none; rowStart and rowEnd become the outer edges of the zoomed group. On false the stops are
// not set.
bool AlgMagnification::ZoomAroundPointer(int& x, int& rowStart, int& rowEnd, int startInset,
                                         int& leftStop, int& rightStop)
{
    const int count = row->ItemCount();
    if (count == 0 || !row->MagnificationOn())
        return false;
    const int gap = row->ItemDistance();
    const int small = row->SmallSize();
    const int zoom = row->ZoomSize();

    // A pointer outside the row is pulled to its nearer end. The changed x goes back to the
    // caller, and rowEnd must still hold the end of the previous layout here.
    if (x < startInset)
        x = row->RowItem(0)->target.left;
    else if (x > rowEnd)
        x = row->RowItem(count - 1)->target.Right();

    // The hit test uses the rectangles now on screen, while the zoom below starts from the
    // targets, so growth does not add up from frame to frame.
    int i = IndexAt(x, true);
    if (i == -1) {
        i = 0;
        x = row->RowItem(0)->target.left;
    }
    ItemRect* pointed = row->RowItem(i);
    ZoomItemRect(pointed->target, pointed->current, x, small, zoom);
    rowStart = pointed->current.left - gap;
    rowEnd = pointed->current.Right() + gap;

    leftStop = -1;
    for (int j = i - 1; j >= 0; --j) {
        ItemRect* item = row->RowItem(j);
        RowRect source = item->target;
        source.left = rowStart - source.width;
        RowRect zoomed;
        if (!ZoomItemRect(source, zoomed, x, small, zoom)) {
            leftStop = j;
            break;
        }
        item->current = zoomed;
        rowStart = zoomed.left - gap;
    }
    // Each step left one gap beyond the last zoomed item; taking it back puts rowStart on that
    // item's edge.
    rowStart += gap;

    rightStop = count;
    for (int j = i + 1; j < count; ++j) {
        ItemRect* item = row->RowItem(j);
        RowRect source = item->target;
        source.left = rowEnd;
        RowRect zoomed;
        if (!ZoomItemRect(source, zoomed, x, small, zoom)) {
            rightStop = j;
            break;
        }
        item->current = zoomed;
        rowEnd = zoomed.Right() + gap;
    }
    rowEnd -= gap;
    return true;
}

// The row's ends move with the zoom: unzoomed items stay packed against the zoomed group, and
// rowStart and rowEnd return the whole row's extent.
bool AlgMagnification::LayoutAround(int x, int& rowStart, int& rowEnd, int startInset)
{
    int leftStop, rightStop;
    if (!ZoomAroundPointer(x, rowStart, rowEnd, startInset, leftStop, rightStop))
        return false;
    const int gap = row->ItemDistance();
    // The items beyond the zoomed ones are packed unzoomed against them.
    for (int j = leftStop; j >= 0; --j) {
        ItemRect* item = row->RowItem(j);
        const int left = rowStart - item->target.width - gap;
        item->current = item->target;
        item->current.left = left;
        rowStart = left;
    }
    for (int j = rightStop; j < row->ItemCount(); ++j) {
        ItemRect* item = row->RowItem(j);
        const int left = rowEnd + gap;
        item->current = item->target;
        item->current.left = left;
        rowEnd = left + item->target.width;
    }
    return true;
}

// Keeps the unzoomed items at fixed places whatever the pointer does, unlike LayoutAround, which
// packs them.
bool AlgMagnification::LayoutCentered(int x, int& rowStart, int& rowEnd, int startInset)
{
    int leftStop, rightStop;
    if (!ZoomAroundPointer(x, rowStart, rowEnd, startInset, leftStop, rightStop))
        return false;
    // The items beyond the zoomed ones keep their places, pushed out by half the growth room.
    const int shift = row->HalfGrowthRoom();
    const int count = row->ItemCount();
    for (int j = leftStop; j >= 0; --j) {
        ItemRect* item = row->RowItem(j);
        item->current = item->target;
        item->current.left = item->target.left - shift;
    }
    // With every item on this side zoomed, rowStart already holds the first item's left edge.
    if (leftStop >= 0)
        rowStart = row->RowItem(0)->current.left;
    for (int j = rightStop; j < count; ++j) {
        ItemRect* item = row->RowItem(j);
        item->current = item->target;
        item->current.left = item->target.left + shift;
    }
    if (rightStop < count)
        rowEnd = row->RowItem(count - 1)->current.Right();
    return true;
}

// Measures the row as wide as it gets with the pointer a pixels inside either end: the right edge
// comes from a pointer near the start, the left edge from one near the end. Only copies are
// zoomed, so the items' current rectangles stay as they are.
int AlgMagnification::ExtentAt(int a)
{
    const int count = row->ItemCount();
    if (count == 0)
        return 0;
    const int gap = row->ItemDistance();
    const int small = row->SmallSize();
    const int magnify = row->MagnifySize();

    // From the first item rightward; the item that answers false still adds its width.
    const RowRect& first = row->RowItem(0)->target;
    const int x = first.left + a;
    RowRect zoomed;
    ZoomItemRect(first, zoomed, x, small, magnify);
    int right = zoomed.Right();
    int j = 1;
    for (; j < count; ++j) {
        RowRect source = row->RowItem(j)->target;
        source.left = right + gap;
        const bool grew = ZoomItemRect(source, zoomed, x, small, magnify);
        right = zoomed.Right();
        if (!grew) {
            ++j;
            break;
        }
    }
    // Past the first item that does not grow, plain widths and gaps are added without further
    // curve lookups.
    for (; j < count; ++j)
        right += gap + row->RowItem(j)->target.width;

    // From the last item leftward, down to the second; the first is never zoomed here.
    const RowRect& last = row->RowItem(count - 1)->target;
    const int xEnd = last.Right() - a;
    ZoomItemRect(last, zoomed, xEnd, small, magnify);
    int left = zoomed.left;
    j = count - 2;
    for (; j >= 1; --j) {
        RowRect source = row->RowItem(j)->target;
        source.left = left - gap - source.width;
        const bool grew = ZoomItemRect(source, zoomed, xEnd, small, magnify);
        left = zoomed.left;
        if (!grew) {
            --j;
            break;
        }
    }
    for (; j >= 0; --j)
        left -= row->RowItem(j)->target.width + gap;

    return right - left;
}

// Tries each pointer offset inside an unzoomed end item and keeps the widest extent. A small size
// of 1 or less leaves nothing to try and gives 0.
int AlgMagnification::MaxExtent()
{
    const int small = row->SmallSize();
    int best = 0;
    for (int a = 1; a <= small - 1; ++a) {
        const int extent = ExtentAt(a);
        if (a == 1 || extent > best)
            best = extent;
    }
    return best;
}

} // namespace tolvane
