// Where the miniatures of the view go: starting from the windows' real rectangles inside
// one monitor's work area, an overlap-minimising local search along x and y alternates
// with shrinking the whole set until the remaining overlap is negligible. The same
// search arranges windows brought to the front, and PlaceOffscreen finds the nearest
// place outside every monitor.
#pragma once

#include "WindowTypes.h"

#include <cstdint>
#include <vector>

class MiniatureItem;

// One rectangle being placed: top-left corner and size.
struct LayoutRecord
{
    MiniatureItem* item = nullptr; // null for window records
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int index = 0; // position of the source window record
};

// Told after each phase and each shrinking step of a layout.
class LayoutProgress
{
public:
    virtual ~LayoutProgress() = default;
    virtual void Step() = 0;
};

class MiniatureLayout
{
public:
    int left;
    int top;
    int right;
    int bottom;
    int spacing = 5; // every rectangle counts this much wider and taller in overlaps
    std::vector<LayoutRecord> records;

    MiniatureLayout(int left, int top, int right, int bottom);

    // One record per item of the monitor and group (every group for -1), at its window.
    void AddItems(const std::vector<MiniatureItem*>& items, int monitor, int group);
    // Writes the records back into the items' group-view or all-view rectangles; a zero
    // width or height becomes 1.
    void Apply(bool grouped);
    // AddItems, Run and Apply, with a progress step after each.
    void RunAndApply(const std::vector<MiniatureItem*>& items, int monitor, int group,
                     LayoutProgress* progress);

    // Keeps the records inside the area, then removes overlaps and scales until the overlap
    // left is negligible; every record stays inside the area.
    void Run(LayoutProgress* progress);

    // The local search; true when the total cost left is above 0.1.
    bool RemoveOverlaps();

    // Arranges windows without clamping or scaling and writes their rectangles back.
    void ArrangeWindowRecords(std::vector<WindowRecord>& windows);

    // The nearest top-left position at which a rectangle lies outside every work area.
    static POINT PlaceOffscreen(const RECT& rect, const std::vector<MonitorRect>& monitors);

    // The padded overlap of record i placed at (x, y) with all others, less 0.01.
    double OverlapCost(size_t i, int x, int y) const;

    struct Move
    {
        double cost;
        int position;
    };
    // The best place along x or y for record i, its size and the other coordinate fixed.
    Move BestMoveX(size_t i) const;
    Move BestMoveY(size_t i) const;

private:
    // A record overlapping the one being moved across the move: its padded extent along
    // the move and the overlap across.
    struct BandEntry
    {
        int start;
        int end;
        int across;
    };
    struct AreaMove
    {
        int64_t area;
        int position;
        bool found;
    };

    static double AreaCost(int64_t area);
    // The padded overlap area of record i placed at (x, y) with all others.
    int64_t OverlapArea(size_t i, int x, int y) const;
    // The first place along x or y with the smallest overlap area below `limit`; found is
    // false (and the record keeps its place) when no place gets below it.
    AreaMove BestArea(size_t i, bool alongX, int64_t limit) const;
    // The largest factor by which every record still fits the area less the margin.
    double LargestFit() const;

    void KeepInsideArea();
    void ShrinkOversized();
    // Scales every record about its centre; false when no record changed.
    bool ScaleAll(double factor);

    mutable std::vector<BandEntry> band_; // reused by the searches
    mutable std::vector<int> candidates_;
};
