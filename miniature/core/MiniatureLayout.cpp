// The overlap cost, the moves along each axis, overlap removal, the shrinking loop and
// the off-screen placement of MiniatureLayout.
#include "MiniatureLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace
{
const double kNegligibleCost = 0.1;
const double kShrinkFactor = 0.95;
const int kAreaMargin = 80;    // records larger than the area less this are shrunk first
const double kCoverage = 0.84; // the share of the area the first shrink aims at

// Length of the overlap of [a, a + la) and [b, b + lb); not positive when they do not overlap.
inline int Overlap(int a, int la, int b, int lb)
{
    return std::min(a + la, b + lb) - std::max(a, b);
}
} // namespace

MiniatureLayout::MiniatureLayout(int left, int top, int right, int bottom)
    : left(left), top(top), right(right), bottom(bottom)
{
}

// Overlaps are whole pixels: the cost of a place is its padded overlap area, an exact
// integer, less 0.01. Comparing costs is comparing areas, so the searches below work on
// areas, in any order of terms, and stop summing once a place cannot win.
double MiniatureLayout::AreaCost(int64_t area)
{
    return static_cast<double>(-0.01L + static_cast<long double>(area));
}

int64_t MiniatureLayout::OverlapArea(size_t i, int x, int y) const
{
    const LayoutRecord& r = records[i];
    int64_t area = 0;
    for (size_t j = 0; j < records.size(); ++j)
    {
        if (j == i)
            continue;
        const LayoutRecord& o = records[j];
        const int w = Overlap(x, r.w + spacing, o.x, o.w + spacing);
        if (w <= 0)
            continue;
        const int h = Overlap(y, r.h + spacing, o.y, o.h + spacing);
        if (h > 0)
            area += static_cast<int64_t>(w) * h;
    }
    return area;
}

double MiniatureLayout::OverlapCost(size_t i, int x, int y) const
{
    return AreaCost(OverlapArea(i, x, y));
}

MiniatureLayout::AreaMove MiniatureLayout::BestArea(size_t i, bool alongX, int64_t limit) const
{
    const LayoutRecord& r = records[i];
    const int length = alongX ? r.w : r.h;
    const int low = alongX ? left : top;
    const int high = alongX ? right : bottom;

    // Moving along x keeps the rows: only records overlapping the padded rows add to the
    // area, each with its overlap across (and the same for y with the columns). The places
    // tried are next to the records that really overlap across, in record order, then the
    // two edges.
    band_.clear();
    candidates_.clear();
    for (size_t j = 0; j < records.size(); ++j)
    {
        if (j == i)
            continue;
        const LayoutRecord& o = records[j];
        const int across = alongX ? Overlap(r.y, r.h + spacing, o.y, o.h + spacing)
                                  : Overlap(r.x, r.w + spacing, o.x, o.w + spacing);
        if (across <= 0)
            continue;
        const int start = alongX ? o.x : o.y;
        const int size = alongX ? o.w : o.h;
        band_.push_back(BandEntry{start, start + size + spacing, across});
        const bool touches = alongX ? (o.y < r.y + r.h && r.y < o.y + o.h) : (o.x < r.x + r.w && r.x < o.x + o.w);
        if (!touches)
            continue;
        if (alongX ? start - length >= low : (start >= top + length && start < bottom))
            candidates_.push_back(start - length);
        if (alongX ? start + size + length < high : (top < start + size && start + size + length < bottom))
            candidates_.push_back(start + size);
    }
    candidates_.push_back(low);
    candidates_.push_back(high - length);

    AreaMove best{limit, alongX ? r.x : r.y, false};
    for (const int position : candidates_)
    {
        // Only a strictly smaller area replaces the best, so none can beat 0.
        if (best.found && best.area == 0)
            break;
        int64_t area = 0;
        for (const BandEntry& entry : band_)
        {
            const int along = std::min(position + length + spacing, entry.end) - std::max(position, entry.start);
            if (along > 0 && (area += static_cast<int64_t>(along) * entry.across) >= best.area)
                break;
        }
        if (area < best.area)
            best = AreaMove{area, position, true};
    }
    return best;
}

MiniatureLayout::Move MiniatureLayout::BestMoveX(size_t i) const
{
    const AreaMove best = BestArea(i, true, std::numeric_limits<int64_t>::max());
    return Move{AreaCost(best.area), best.position};
}

MiniatureLayout::Move MiniatureLayout::BestMoveY(size_t i) const
{
    const AreaMove best = BestArea(i, false, std::numeric_limits<int64_t>::max());
    return Move{AreaCost(best.area), best.position};
}

bool MiniatureLayout::RemoveOverlaps()
{
    bool changed = true;
    while (changed)
    {
        changed = false;
        for (size_t i = 0; i < records.size();)
        {
            LayoutRecord& r = records[i];
            const int64_t area = OverlapArea(i, r.x, r.y);
            // A move is taken when it lowers the cost by more than 0.1, that is when it
            // lowers the area by a pixel or more; without any overlap none can.
            if (area == 0)
            {
                ++i;
                continue;
            }
            const AreaMove alongX = BestArea(i, true, area);
            const AreaMove alongY = BestArea(i, false, area);
            if (alongX.found || alongY.found)
            {
                // Along x only when it is strictly better; y wins ties.
                if (alongX.found && (!alongY.found || alongX.area < alongY.area))
                    r.x = alongX.position;
                else
                    r.y = alongY.position;
                changed = true;
                continue; // examine the same record again
            }
            ++i;
        }
    }
    double total = 0;
    for (size_t i = 0; i < records.size(); ++i)
        total += OverlapCost(i, records[i].x, records[i].y);
    return total > kNegligibleCost;
}

void MiniatureLayout::KeepInsideArea()
{
    for (LayoutRecord& r : records)
    {
        if (r.x + r.w > right)
            r.x = right - r.w;
        if (r.x < left)
            r.x = left;
        if (r.y + r.h > bottom)
            r.y = bottom - r.h;
        if (r.y < top)
            r.y = top;
    }
}

void MiniatureLayout::ShrinkOversized()
{
    const int maxW = right - left - kAreaMargin;
    const int maxH = bottom - top - kAreaMargin;
    for (LayoutRecord& r : records)
    {
        if (r.w <= maxW && r.h <= maxH)
            continue;
        const double factor = std::min(static_cast<double>(maxW) / r.w, static_cast<double>(maxH) / r.h);
        const int w = std::max(0, static_cast<int>(r.w * factor));
        const int h = std::max(0, static_cast<int>(r.h * factor));
        r.x += (r.w - w) / 2;
        r.y += (r.h - h) / 2;
        r.w = w;
        r.h = h;
    }
}

bool MiniatureLayout::ScaleAll(double factor)
{
    bool changed = false;
    for (LayoutRecord& r : records)
    {
        const int w = static_cast<int>(factor * r.w);
        const int h = static_cast<int>(factor * r.h);
        if (w == r.w && h == r.h)
            continue;
        r.x += r.w / 2 - w / 2;
        r.y += r.h / 2 - h / 2;
        r.w = w;
        r.h = h;
        changed = true;
    }
    return changed;
}

double MiniatureLayout::LargestFit() const
{
    const int maxW = right - left - kAreaMargin;
    const int maxH = bottom - top - kAreaMargin;
    double fit = 1e300;
    for (const LayoutRecord& r : records)
    {
        if (r.w > 0)
            fit = std::min(fit, static_cast<double>(maxW) / r.w);
        if (r.h > 0)
            fit = std::min(fit, static_cast<double>(maxH) / r.h);
    }
    return fit;
}

void MiniatureLayout::Run(LayoutProgress* progress)
{
    KeepInsideArea();
    ShrinkOversized();
    // Shrinking about the centre can leave a record that was larger than the area partly
    // outside it.
    KeepInsideArea();
    double sum = 0;
    for (const LayoutRecord& r : records)
        sum += static_cast<double>(r.w) * r.h;
    // Every record may have been truncated to nothing (very thin windows): keep the size.
    double factor = 1.0;
    if (sum > 0)
        factor = std::sqrt(static_cast<double>(right - left) * (bottom - top) / sum * kCoverage);
    // Tiny windows are enlarged, but none beyond the size a window larger than the area
    // is shrunk to.
    if (factor > 1.0)
        factor = std::max(1.0, std::min(factor, LargestFit()));
    while (RemoveOverlaps())
    {
        // Records shrunk to nothing at one spot still overlap by the spacing; once a
        // shrink changes nothing, further rounds would repeat the same state forever.
        if (!ScaleAll(factor) && factor < 1.0)
            break;
        // Enlarging about the centres pushes records near an edge over it.
        KeepInsideArea();
        if (progress)
            progress->Step();
        factor = kShrinkFactor;
    }
}

void MiniatureLayout::ArrangeWindowRecords(std::vector<WindowRecord>& windows)
{
    records.clear();
    for (size_t i = 0; i < windows.size(); ++i)
    {
        const RECT& rect = windows[i].rect;
        records.push_back(LayoutRecord{nullptr, rect.left, rect.top, rect.right - rect.left,
                                       rect.bottom - rect.top, static_cast<int>(i)});
    }
    RemoveOverlaps();
    for (const LayoutRecord& r : records)
        windows[r.index].rect = RECT{r.x, r.y, r.x + r.w, r.y + r.h};
}

POINT MiniatureLayout::PlaceOffscreen(const RECT& rect, const std::vector<MonitorRect>& monitors)
{
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const int x0 = rect.left;
    const int y0 = rect.top;
    auto collides = [&](int x, int y) {
        for (const MonitorRect& m : monitors)
            if (x < m.work.right && x + w > m.work.left && y < m.work.bottom && y + h > m.work.top)
                return true;
        return false;
    };
    // The free candidate nearest to `from`, the first on ties; 0 when none is free.
    auto nearest = [](int from, const std::vector<int>& candidates, auto isFree) {
        int best = 0;
        bool found = false;
        for (int candidate : candidates)
        {
            if (!isFree(candidate))
                continue;
            if (!found || std::abs(from - candidate) < std::abs(from - best))
                best = candidate;
            found = true;
        }
        return best;
    };
    std::vector<int> xs, ys;
    for (const MonitorRect& m : monitors)
    {
        xs.push_back(m.work.left - w);
        xs.push_back(m.work.right);
        ys.push_back(m.work.top - h);
        ys.push_back(m.work.bottom);
    }
    const int nearestX = nearest(x0, xs, [&](int x) { return !collides(x, y0); });
    const int nearestY = nearest(y0, ys, [&](int y) { return !collides(x0, y); });
    const int dx = std::abs(x0 - nearestX);
    const int dy = std::abs(y0 - nearestY);
    if ((2 * dx) / 3 >= dy)
        return POINT{x0, nearestY};
    return POINT{nearestX, y0};
}
