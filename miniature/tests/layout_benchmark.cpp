// Prints how long the miniature layout takes for 5, 20 and 60 windows, and how long
// building the occlusion map and drawing one frame's miniatures through the span region
// take at 1280 × 1024. Not a test: it only reports figures.
#include "BenchClock.h"
#include "DibBitmap.h"
#include "MiniatureLayout.h"
#include "OcclusionMap.h"
#include "SpanRegion.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// Fixed pseudo-random windows: the same set on every run.
std::vector<LayoutRecord> Windows(int count)
{
    // The seed depends on the count, so each count has its own set.
    unsigned state = 12345u + static_cast<unsigned>(count);
    // A linear congruential generator. The state is unsigned because its overflow must wrap, which
    // is undefined for signed integers. The shift drops the lowest bits, which repeat after few
    // steps, and the result lies in 0 to range - 1.
    auto next = [&state](int range) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<unsigned>(range));
    };
    std::vector<LayoutRecord> records;
    for (int i = 0; i < count; ++i)
    {
        const int w = 300 + next(1200);
        const int h = 200 + next(700);
        // A braced list is evaluated from left to right, so x is drawn before y on every compiler.
        // Windows may hang over the right and bottom edges: x reaches 1719 and w 1499.
        records.push_back(LayoutRecord{nullptr, next(1920 - 200), next(1080 - 150), w, h, i});
    }
    return records;
}

struct StepCounter : LayoutProgress
{
    int steps = 0;
    void Step() override { ++steps; }
};

// Works on its own copy, so the caller's order is kept. It needs at least one value; with nine
// runs it returns the fifth smallest, which a single slow run hardly shifts.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main()
{
    const int kRuns = 9;
    for (int count : {5, 20, 60})
    {
        std::vector<double> times;
        int steps = 0;
        MiniatureLayout result(0, 0, 1920, 1080);
        for (int run = 0; run < kRuns; ++run)
        {
            MiniatureLayout layout(0, 0, 1920, 1080);
            // Run changes the records in place, so each run starts from a new set, built before
            // the clock starts.
            layout.records = Windows(count);
            StepCounter counter;
            const double start = NowMs();
            layout.Run(&counter);
            times.push_back(NowMs() - start);
            steps = counter.steps;
            // Kept because the drawing part below needs laid-out rectangles. The input is the same
            // in each run, so the last one will do.
            result = layout;
        }
        std::printf("layout windows=%d median_ms=%.3f shrink_steps=%d\n", count, Median(times), steps);

        // The laid-out rectangles scaled onto a 1280 × 1024 frame.
        std::vector<RECT> frameRects;
        // Both edges are scaled, not the width, so edges that meet still meet after truncation.
        // For x = 960 and w = 480 the result runs from 640 to 960.
        for (const LayoutRecord& r : result.records)
            frameRects.push_back(RECT{r.x * 1280 / 1920, r.y * 1024 / 1080, (r.x + r.w) * 1280 / 1920,
                                      (r.y + r.h) * 1024 / 1080});

        std::vector<double> mapTimes, frameTimes;
        DibBitmap frame;
        frame.Resize(1280, 1024, 32);
        std::vector<std::unique_ptr<DibBitmap>> pictures;
        // Allocated outside the timed part, so the figures hold no memory setup for the pictures.
        for (int i = 0; i < count; ++i)
        {
            pictures.push_back(std::make_unique<DibBitmap>());
            pictures.back()->Resize(640, 480, 32);
        }
        for (int run = 0; run < kRuns; ++run)
        {
            double start = NowMs();
            OcclusionMap map(1281, 1025);
            // Owners run 0, -1, -2 and so on. After five rectangles the value is -5, which none of
            // them carries, and that is what the gradient call receives.
            int owner = 0;
            for (const RECT& rect : frameRects)
                map.InsertRect(rect.left, rect.top, rect.right, rect.bottom, owner--);
            mapTimes.push_back(NowMs() - start);

            start = NowMs();
            SpanRegion region(1280, 1024);
            // The current region is shared state that the drawing below depends on. It must be
            // reset before region, a local, goes out of scope.
            SetCurrentRegion(&region);
            for (size_t i = 0; i < frameRects.size(); ++i)
                pictures[i]->StretchTo(frame, frameRects[i].left, frameRects[i].top,
                                       frameRects[i].right, frameRects[i].bottom);
            SetCurrentRegion(nullptr);
            frame.GradientOccluded(map, owner, 0, 0, 1280, 1024, RGB(0, 0, 0), RGB(32, 144, 255));
            frameTimes.push_back(NowMs() - start);
        }
        std::printf("occlusion windows=%d map_ms=%.3f frame_ms=%.3f\n", count, Median(mapTimes),
                    Median(frameTimes));
    }
    return 0;
}
