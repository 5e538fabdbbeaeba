// The overlap cost, the moves along each axis, overlap removal, the shrinking loop and
// the off-screen placement of MiniatureLayout.
#include "MiniatureLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
const double kNegligibleCost = 0.1;
const double kShrinkFactor = 0.95;
const int kAreaMargin = 80;    // records larger than the area less this are shrunk first
const double kCoverage = 0.84; // the share of the area the first shrink aims at

// 1D overlap of [a, a + la) and [b, b + lb); not positive when they do not overlap.
inline long double Overlap(int a, int la, int b, int lb)
{
    return static_cast<long double>(std::min(a + la, b + lb)) - std::max(a, b);
}
} // namespace

MiniatureLayout::MiniatureLayout(int left, int top, int right, int bottom)
    : left(left), top(top), right(right), bottom(bottom)
{
}

double MiniatureLayout::OverlapCost(size_t i, int x, int y) const
{
    const LayoutRecord& r = records[i];
    long double cost = -0.01L;
    for (size_t j = 0; j < records.size(); ++j)
    {
        if (j == i)
            continue;
        const LayoutRecord& o = records[j];
        const long double w = Overlap(x, r.w + spacing, o.x, o.w + spacing);
        const long double h = Overlap(y, r.h + spacing, o.y, o.h + spacing);
        if (w > 0 && h > 0)
            cost += w * h;
    }
    return static_cast<double>(cost);
}

MiniatureLayout::Move MiniatureLayout::BestMoveX(size_t i) const
{
    const LayoutRecord& r = records[i];
    Move best{1e34, r.x};
    auto tryX = [&](int x) {
        const double cost = OverlapCost(i, x, r.y);
        if (cost < best.cost)
            best = Move{cost, x};
    };
    for (size_t j = 0; j < records.size(); ++j)
    {
        const LayoutRecord& o = records[j];
        if (j == i || !(o.y < r.y + r.h && r.y < o.y + o.h))
            continue;
        if (o.x - r.w >= left)
            tryX(o.x - r.w);
        if (o.x + o.w + r.w < right)
            tryX(o.x + o.w);
    }
    tryX(left);
    tryX(right - r.w);
    return best;
}

MiniatureLayout::Move MiniatureLayout::BestMoveY(size_t i) const
{
    const LayoutRecord& r = records[i];
    Move best{1e34, r.y};
    auto tryY = [&](int y) {
        const double cost = OverlapCost(i, r.x, y);
        if (cost < best.cost)
            best = Move{cost, y};
    };
    for (size_t j = 0; j < records.size(); ++j)
    {
        const LayoutRecord& o = records[j];
        if (j == i || !(o.x < r.x + r.w && r.x < o.x + o.w))
            continue;
        if (o.y >= top + r.h && o.y < bottom)
            tryY(o.y - r.h);
        if (top < o.y + o.h && o.y + o.h + r.h < bottom)
            tryY(o.y + o.h);
    }
    tryY(top);
    tryY(bottom - r.h);
    return best;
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
            const double cost = OverlapCost(i, r.x, r.y);
            const Move alongX = BestMoveX(i);
            const Move alongY = BestMoveY(i);
            if (alongX.cost < cost - kNegligibleCost || alongY.cost < cost - kNegligibleCost)
            {
                if (alongX.cost < alongY.cost)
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

void MiniatureLayout::Run(LayoutProgress* progress)
{
    KeepInsideArea();
    ShrinkOversized();
    double sum = 0;
    for (const LayoutRecord& r : records)
        sum += static_cast<double>(r.w) * r.h;
    // Every record may have been truncated to nothing (very thin windows): keep the size.
    double factor = 1.0;
    if (sum > 0)
        factor = std::sqrt(static_cast<double>(right - left) * (bottom - top) / sum * kCoverage);
    while (RemoveOverlaps())
    {
        // Records shrunk to nothing at one spot still overlap by the spacing; once a
        // shrink changes nothing, further rounds would repeat the same state forever.
        if (!ScaleAll(factor) && factor < 1.0)
            break;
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
