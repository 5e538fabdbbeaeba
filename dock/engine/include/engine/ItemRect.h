// The two rectangles every dock item carries: where it is drawn now and its place in the
// unzoomed row. All geometry is in the row frame (x along the row, y across it, screen edge below).
#pragma once

namespace tolvane {

struct RowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    bool operator==(const RowRect&) const = default;
};

class ItemRect {
public:
    ItemRect() = default;
    ItemRect(const ItemRect&) = default;
    ItemRect& operator=(const ItemRect&) = default;
    virtual ~ItemRect() = default;

    // Sets the target rectangle and, when alsoCurrent, the current one too.
    void SetRect(int left, int top, int width, int height, bool alsoCurrent)
    {
        target = RowRect{left, top, width, height};
        if (alsoCurrent)
            current = target;
    }

    RowRect current;
    RowRect target;
};

} // namespace tolvane
