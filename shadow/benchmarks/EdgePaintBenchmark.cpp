// Prints the median milliseconds per window for painting a shadow's four edges the
// first time (buffers created), again (buffers reused) and for pushing them to the
// screen, for several band depths and target sizes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "GdiplusFlat.h"
#include "ShadowGeometry.h"
#include "ShadowRecords.h"
#include "State.h"

namespace {

// Converts counter ticks to milliseconds: 50,000,000 ticks at 10,000,000 a second give 5000. Only
// differences between two calls are meaningful.
double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Sorts its own copy, so the caller's order is kept. With 15 runs it returns element 7, the true
// middle, which one slow run barely moves; an even count would give the upper of the two middle
// values. The list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Skips edges that have no window or no area. For the others the buffer is prepared before
// painting, at the same width and height the painter is given. Calling this twice with the same
// rectangles gives the first and repaint timings.
void PaintAll(int index, const EdgeRect rects[4]) {
    for (int edge = 0; edge < 4; ++edge) {
        if (!g_shadows[index].edges[edge].window || !EdgeHasArea(rects[edge]))
            continue;
        PrepareEdgeBuffer(edge, index, rects[edge].width, rects[edge].height);
        switch (edge) {
        case EDGE_LEFT:
            PaintLeftEdge(index, rects[edge].width, rects[edge].height);
            break;
        case EDGE_RIGHT:
            PaintRightEdge(index, rects[edge].width, rects[edge].height);
            break;
        case EDGE_BOTTOM:
            PaintBottomEdge(index, rects[edge].width, rects[edge].height);
            break;
        default:
            PaintTopEdge(index, rects[edge].width, rects[edge].height, false);
            break;
        }
    }
}

void PushAll(int index, const EdgeRect rects[4]) {
    for (int edge = 0; edge < 4; ++edge) {
        if (!EdgeHasArea(rects[edge]))
            continue;
        POINT position{rects[edge].x, rects[edge].y};
        SIZE size{rects[edge].width, rects[edge].height};
        PushEdge(edge, index, &position, &size);
    }
}

}  // namespace

int main() {
    if (!StartGdiplus()) {
        printf("GDI+ is missing\n");
        return 1;
    }
    g_state.instance = GetModuleHandleA(nullptr);
    RegisterEdgeWindowClass(g_state.instance);
    const int depths[] = {5, 15, 30, 35};
    const SIZE targets[] = {{200, 150}, {800, 600}, {1920, 1080}};
    const int runs = 15;
    printf("%-6s %-10s %12s %12s %12s\n", "depth", "target", "first ms", "repaint ms", "push ms");
    for (int depth : depths) {
        // Depth beyond 30 becomes inner offset instead of size: 35 gives an offset of 5 and a size
        // of 30, while 30 gives 0 and 30.
        int inner = depth > 30 ? depth - 30 : 0;
        g_settings.innerOffset = inner;
        g_settings.active = ShadowLook{100, 20, depth - inner, depth - inner, depth - inner, 0};
        for (SIZE target : targets) {
            std::vector<double> first, repaint, push;
            for (int run = 0; run < runs; ++run) {
                // The target handle is merely the run number plus one, so it is never null and
                // differs between the 15 runs, and no real target window has to be opened.
                int index = AllocateShadow(reinterpret_cast<HWND>(static_cast<INT_PTR>(run + 1)), 1, KIND_WINDOW, 0);
                EdgeRect rects[4];
                ComputeEdgeRects(50, 50, target.cx, target.cy, RecordOffsets(g_shadows[index]), rects);
                // The four clock readings share their boundaries, and storing the results waits
                // until after the last one, so it is not timed.
                double start = Now();
                PaintAll(index, rects);
                double painted = Now();
                PaintAll(index, rects);
                double repainted = Now();
                PushAll(index, rects);
                double pushed = Now();
                first.push_back(painted - start);
                repaint.push_back(repainted - painted);
                push.push_back(pushed - repainted);
                // Releasing the edges in each run makes the next run's first paint create its
                // buffers again; without it, that column would measure reuse. The edges go before
                // the record that holds them is cleared.
                ReleaseShadowEdges(index);
                ClearShadow(index);
            }
            char size[16];
            snprintf(size, sizeof size, "%ldx%ld", target.cx, target.cy);
            printf("%-6d %-10s %12.3f %12.3f %12.3f\n", depth, size, Median(first), Median(repaint), Median(push));
        }
    }
    StopGdiplus();
    return 0;
}
