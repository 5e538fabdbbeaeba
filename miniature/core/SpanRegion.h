// The free-span region: for each row the spans that no miniature has covered yet in the
// frame being painted. Lets the blitter draw front to back without overdraw.
#pragma once

#include <vector>

class SpanRegion
{
public:
    struct Span
    {
        int start; // first free column
        int end;   // one past the last free column
    };

    SpanRegion(int width, int rows);

    int Rows() const { return static_cast<int>(rows_.size()); }
    const std::vector<Span>& Row(int row) const { return rows_[row]; }

    // Calls visit(a', b') for every free part [a', b') of the run [a, b) in row `row`,
    // in ascending order. Rows outside the region have no free spans.
    template <class Visit>
    void ForEachFree(int row, int a, int b, Visit&& visit) const
    {
        if (row < 0 || row >= Rows())
            return;
        for (const Span& span : rows_[row])
        {
            if (span.start >= b)
                break;
            const int from = span.start > a ? span.start : a;
            const int to = span.end < b ? span.end : b;
            if (from < to)
                visit(from, to);
        }
    }

    // Marks [a, b) of the row as covered.
    void Subtract(int row, int a, int b);

private:
    std::vector<std::vector<Span>> rows_;
};

// The region the blitter's stretch and fill honour while it is set (one frame's miniature
// drawing); null otherwise. Process-wide, used by the view's thread only.
void SetCurrentRegion(SpanRegion* region);
SpanRegion* GetCurrentRegion();
