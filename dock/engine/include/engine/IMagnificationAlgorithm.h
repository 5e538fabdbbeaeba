// The magnification curve, row layout and hit tests the dock model uses, as an interface so
// that the model holds one algorithm object whatever its kind.
#pragma once

namespace tolvane {

struct RowRect;

class IMagnificationAlgorithm {
public:
    virtual ~IMagnificationAlgorithm() = default;

    virtual int IndexAt(int x, bool useCurrent) = 0;
    virtual int InsertIndexAt(int x, int low, int high, bool useCurrent) = 0;
    virtual int DropIndexAt(int x, int low, int high, bool useCurrent) = 0;
    virtual void Prepare(int maximumSize) = 0;
    virtual void BuildTable(int length, int radius, int base) = 0;
    virtual bool ZoomItemRect(const RowRect& source, RowRect& destination, int x, int minimumSize,
                              int maximumSize) = 0;
    virtual bool LayoutAround(int x, int& rowStart, int& rowEnd, int startInset) = 0;
    virtual bool LayoutCentered(int x, int& rowStart, int& rowEnd, int startInset) = 0;
    virtual int MaxExtent() = 0;
};

} // namespace tolvane
