// Prints microsecond figures for the magnification's table build, layouts, index searches and
// extent, for rows of 10, 60 and 200 items at two size pairs. Run with wine64.
#include <chrono>
#include <cstdio>

#include "../tests/PlainRow.h"
#include "engine/AlgMagnification.h"

using tolvane::AlgMagnification;
using tolvane::test::PlainRow;

namespace {

using Clock = std::chrono::steady_clock;

// Mean time per call. The clock is read before the division, and repeats must not be zero.
double MicrosSince(Clock::time_point start, int repeats)
{
    const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
    return spent.count() / repeats;
}

// Results are stored here because a volatile write can't be optimized away, which keeps the timed
// calls from being dropped as unused.
volatile int sink;

void Row(int count, int small, int magnify)
{
    PlainRow row;
    row.Fill(count, small, 0);
    row.smallSize = small;
    row.magnifySize = magnify;
    row.zoomSize = magnify;
    row.itemsMagnify = 7;
    row.hovered = true;
    AlgMagnification alg(row);
    alg.Prepare(magnify);
    const int length = count * small;
    // Half of what the row can gain over its resting length, which is 480 for 10 items of 48.
    row.halfGrowthRoom = (alg.MaxExtent() - length) / 2;

    const int rebuilds = 200;
    auto start = Clock::now();
    // Even passes ask for magnify - 1 and odd ones for magnify, so no call repeats the size of the
    // one before it.
    for (int i = 0; i < rebuilds; ++i)
        alg.Prepare(i % 2 ? magnify : magnify - 1);
    const double prepare = MicrosSince(start, rebuilds);
    // Keeps the layouts below at magnify even if rebuilds becomes odd, when the loop would end on
    // magnify - 1.
    alg.Prepare(magnify);

    // Pointer sweep along the whole row, one step per pixel.
    auto sweep = [&](auto&& call) {
        // Ends at three times length, for example 960 for 10 items of 32, and is the divisor for
        // the mean.
        int calls = 0;
        const auto begin = Clock::now();
        for (int pass = 0; pass < 3; ++pass)
            for (int x = 0; x < length; ++x, ++calls)
                call(x);
        return MicrosSince(begin, calls);
    };
    // The reset and fresh bounds keep one step's results out of the next; their cost is part of
    // the figure.
    const double around = sweep([&](int x) {
        row.ResetCurrent();
        int rowStart = 0, rowEnd = length;
        sink = alg.LayoutAround(x, rowStart, rowEnd, 0);
    });
    const double centered = sweep([&](int x) {
        row.ResetCurrent();
        int rowStart = 0, rowEnd = length;
        sink = alg.LayoutCentered(x, rowStart, rowEnd, 0);
    });
    // Nothing is reset from here on, so the searches work on the row as the last LayoutCentered
    // call, at x = length - 1, left it.
    const double indexAt = sweep([&](int x) { sink = alg.IndexAt(x, false); });
    const double insertAt = sweep([&](int x) { sink = alg.InsertIndexAt(x, 0, count - 1, false); });
    const double dropAt = sweep([&](int x) { sink = alg.DropIndexAt(x, 0, count - 1, false); });

    const int extents = 20;
    start = Clock::now();
    for (int i = 0; i < extents; ++i)
        sink = alg.MaxExtent();
    const double maxExtent = MicrosSince(start, extents);

    std::printf("items %3d small %2d magnify %2d: Prepare %.2f us, LayoutAround %.3f us, "
                "LayoutCentered %.3f us, IndexAt %.4f us, InsertIndexAt %.4f us, "
                "DropIndexAt %.4f us, MaxExtent %.2f us\n",
                count, small, magnify, prepare, around, centered, indexAt, insertAt, dropAt,
                maxExtent);
}

} // namespace

int main()
{
    // Resting size first, then magnified size; with three counts each, six lines are printed.
    const int sizes[][2] = {{32, 64}, {48, 96}};
    for (const auto& size : sizes)
        for (int count : {10, 60, 200})
            Row(count, size[0], size[1]);
    return 0;
}
