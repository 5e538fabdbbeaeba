// The pure rules of the miniature view.
#include "ViewRules.h"

#include <cstdlib>

// Answers layout, navigation and progress questions from plain numbers, with no system calls and
// nothing kept between calls. The functions don't call one another. Points and rectangles given
// together must use the same coordinate space, and results that are indexes refer to the order of
// the vector passed in, so they hold only while that list is unchanged.
std::vector<RECT> TileRects(const RECT& work, int count)
{
    const int x = work.left, y = work.top;
    const int w = work.right - work.left, h = work.bottom - work.top;
    auto at = [](int left, int top, int width, int height) {
        return RECT{left, top, left + width, top + height};
    };
    switch (count)
    {
    case 1:
        return {work};
    case 2:
        return {at(x, y, w / 2, h), at(x + w / 2, y, w / 2, h)};
    case 3:
        return {at(x, y, w / 2, h / 2), at(x + w / 2, y, w / 2, h / 2), at(x + w / 4, y + h / 2, w / 2, h / 2)};
    case 4:
        return {at(x, y, w / 2, h / 2), at(x + w / 2, y, w / 2, h / 2), at(x, y + h / 2, w / 2, h / 2),
                at(x + w / 2, y + h / 2, w / 2, h / 2)};
    case 5:
        // The offset is 2 * (w / 3) so that the third tile starts where the second ends: with w =
        // 1001 a third is 333 and the offset 666, while 2 * w / 3 would give 667 and leave a gap.
        return {at(x, y, w / 3, h / 2), at(x + w / 3, y, w / 3, h / 2), at(x + 2 * (w / 3), y, w / 3, h / 2),
                at(x, y + h / 2, w / 2, h / 2), at(x + w / 2, y + h / 2, w / 2, h / 2)};
    default:
        return {};
    }
}

int StepGroupTarget(int filter, int n, const std::vector<int>& groupWindowCounts)
{
    // With no groups this is -1, so each step in either direction lands on -1 again and no count
    // is read.
    const int last = static_cast<int>(groupWindowCounts.size()) - 1;
    const int direction = n < 0 ? -1 : 1;
    for (int step = 0; step < std::abs(n); ++step)
    {
        // -1 always counts, so this ends after at most one round.
        do
        {
            // With counts {2, 0, 3}, one step forward from 0 passes over 1 and stops at 2; the
            // next one wraps to -1.
            filter += direction;
            if (filter < -1)
                filter = last;
            else if (filter > last)
                filter = -1;
        } while (filter != -1 && groupWindowCounts[filter] == 0);
    }
    return filter;
}

bool ShowsDigitLabels(int filter, int shownCount, int groupWindowCount)
{
    return filter == -1 ? shownCount <= 10 : groupWindowCount <= 10;
}

int ChooseByArrow(int virtualKey, POINT from, const std::vector<POINT>& centres, const RECT& work)
{
    const bool horizontal = virtualKey == VK_LEFT || virtualKey == VK_RIGHT;
    int best = -1;
    long long bestCost = 2000000000LL;
    for (size_t i = 0; i < centres.size(); ++i)
    {
        const POINT& c = centres[i];
        // Centres lying exactly on the edge of the work area still count.
        if (c.x < work.left || c.x > work.right || c.y < work.top || c.y > work.bottom)
            continue;
        const bool onSide = (virtualKey == VK_LEFT && c.x <= from.x - 1) ||
                            (virtualKey == VK_RIGHT && c.x >= from.x + 1) ||
                            (virtualKey == VK_UP && c.y <= from.y - 1) ||
                            (virtualKey == VK_DOWN && c.y >= from.y + 1);
        if (!onSide)
            continue;
        const long long dx = std::llabs(static_cast<long long>(c.x) - from.x);
        const long long dy = std::llabs(static_cast<long long>(c.y) - from.y);
        // Distance across the arrow's direction weighs four times. For VK_RIGHT from (0, 0), a
        // centre at (300, 0) costs 300 and one at (100, 60) costs 340, so the aligned one wins.
        const long long cost = horizontal ? dx + 4 * dy : 4 * dx + dy;
        // The strict comparison keeps the earlier centre when costs are equal.
        if (cost < bestCost)
        {
            bestCost = cost;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int NearestMonitor(POINT centre, const std::vector<MonitorRect>& monitors)
{
    int best = 0;
    // -1 means nothing measured yet. An empty list returns 0, so callers must not index with the
    // result then.
    long long bestDistance = -1;
    for (size_t i = 0; i < monitors.size(); ++i)
    {
        const long long d = std::llabs(static_cast<long long>(centre.x) - monitors[i].centerX) +
                            std::llabs(static_cast<long long>(centre.y) - monitors[i].centerY);
        if (bestDistance < 0 || d < bestDistance)
        {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int CollectionProgress(int collected, int visible)
{
    if (visible <= 0)
        return 0;
    // Widened before multiplying so the product can't overflow an int; 3 of 4 gives 225 / 4 = 56.
    const long long progress = static_cast<long long>(collected) * 75 / visible;
    return progress > 75 ? 75 : static_cast<int>(progress);
}
