// The fish-eye magnification: a quarter-ellipse size curve, the zoom of one item rectangle,
// the two layouts of the whole row around the pointer, the row's extreme length and the
// index searches along the row. Integer arithmetic; every division truncates toward zero.
#pragma once

#include <memory>
#include <vector>

#include "engine/IMagnificationAlgorithm.h"
#include "engine/ItemRect.h"
#include "engine/MagnifiedRow.h"

namespace tolvane {

class AlgMagnification : public IMagnificationAlgorithm {
public:
    // The row is borrowed and must outlive the algorithm.
    explicit AlgMagnification(MagnifiedRow& row);
    // Takes ownership of the row view (the dock model hands in its adapter).
    explicit AlgMagnification(std::unique_ptr<MagnifiedRow> ownedRow);
    ~AlgMagnification() override;

    int IndexAt(int x, bool useCurrent) override;
    int InsertIndexAt(int x, int low, int high, bool useCurrent) override;
    int DropIndexAt(int x, int low, int high, bool useCurrent) override;
    void Prepare(int maximumSize) override;
    void BuildTable(int length, int radius, int base) override;
    bool ZoomItemRect(const RowRect& source, RowRect& destination, int x, int minimumSize,
                      int maximumSize) override;
    bool LayoutAround(int x, int& rowStart, int& rowEnd, int startInset) override;
    bool LayoutCentered(int x, int& rowStart, int& rowEnd, int startInset) override;
    int MaxExtent() override;

    // The row length when the pointer is a pixels inside an end item.
    int ExtentAt(int a);

    const std::vector<int>& Table() const { return table; }

private:
    struct Span {
        int left, width, lead, trail;
    };
    Span SpanOf(int index, bool useCurrent) const;
    // Zooms the items around the pointed one (steps shared by both layouts); reports where the
    // walks stopped: the last index not zoomed on the left (-1 when all were) and the first
    // not zoomed on the right (count when all were).
    bool ZoomAroundPointer(int& x, int& rowStart, int& rowEnd, int startInset, int& leftStop,
                           int& rightStop);

    std::vector<int> table;
    MagnifiedRow* row;
    std::unique_ptr<MagnifiedRow> ownedRow;
    // The maximum size the table was last built for. Kept per instance: a value shared by all
    // instances would leave every dock after the first without a curve.
    int lastSize = 0;
};

} // namespace tolvane
