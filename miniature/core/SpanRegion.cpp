// Free-span bookkeeping of SpanRegion and the process-wide current region.
#include "SpanRegion.h"

#include <algorithm>

namespace
{
SpanRegion* g_currentRegion = nullptr;
}

SpanRegion::SpanRegion(int width, int rows)
    : rows_(rows > 0 ? rows : 0, std::vector<Span>(width > 0 ? 1 : 0, Span{0, width}))
{
}

void SpanRegion::Subtract(int row, int a, int b)
{
    if (row < 0 || row >= Rows() || a >= b)
        return;
    std::vector<Span>& spans = rows_[row];
    // The first span that ends after a; spans are disjoint and ascending.
    auto first = std::upper_bound(spans.begin(), spans.end(), a,
                                  [](int value, const Span& span) { return value < span.end; });
    if (first == spans.end() || first->start >= b)
        return;
    if (first->start < a && first->end > b)
    {
        // Room on both sides: split.
        const Span right{b, first->end};
        first->end = a;
        spans.insert(first + 1, right);
        return;
    }
    if (first->start < a)
    {
        first->end = a;
        ++first;
    }
    auto last = first;
    while (last != spans.end() && last->end <= b)
        ++last;
    first = spans.erase(first, last);
    if (first != spans.end() && first->start < b)
        first->start = b;
}

void SetCurrentRegion(SpanRegion* region)
{
    g_currentRegion = region;
}

SpanRegion* GetCurrentRegion()
{
    return g_currentRegion;
}
