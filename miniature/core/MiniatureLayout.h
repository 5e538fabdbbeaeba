// Where the miniatures of the view go: starting from the windows' real rectangles inside
// one monitor's work area, an overlap-minimising local search along x and y alternates
// with shrinking the whole set until the remaining overlap is negligible. The same
// search arranges windows brought to the front, and PlaceOffscreen finds the nearest
// place outside every monitor.
#pragma once

#include "WindowTypes.h"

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

    // Keeps the records inside the area, then removes overlaps and shrinks until the
    // overlap left is negligible.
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
    Move BestMoveX(size_t i) const;
    Move BestMoveY(size_t i) const;

private:
    void KeepInsideArea();
    void ShrinkOversized();
    // Scales every record about its centre; false when no record changed.
    bool ScaleAll(double factor);
};
