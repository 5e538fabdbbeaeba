// Margin range, radio table and the preview's mark of the position page.
#include "settings/PositionPreview.h"

#include <cstdlib>

namespace settings {

// Holds the arithmetic of the position page, apart from any window. A position is an index into
// this table, in groups of three per edge: start, centre and end. The page turns clicks into
// positions through it, takes its trackbar range from MarginRange, and on painting passes the
// screen area from ComputePreviewLayout on to ComputeDockMark.
const int PositionRadioIds[PositionCount] = {1006, 1007, 1008, 1014, 1013, 1012,
                                             1015, 1016, 1017, 1009, 1010, 1011};

// The reverse of the table: 1014 stands at index 3 and gives 3. An id that is not in it gives -1,
// by which OnRadio knows the command is not its own.
int PositionOfRadio(int controlId)
{
    for (int position = 0; position < PositionCount; ++position) {
        if (PositionRadioIds[position] == controlId)
            return position;
    }
    return -1;
}

int MarginRange(const RECT& screen, const RECT& dock, int position, int maxLength,
                int normalLength)
{
    const bool horizontal = IsHorizontalPosition(position);
    const int span = horizontal ? std::abs(screen.right - screen.left)
                                : std::abs(screen.bottom - screen.top);
    const int extent = horizontal ? std::abs(dock.right - dock.left)
                                  : std::abs(dock.bottom - dock.top);
    // For a screen 1920 wide, a dock 600 wide and lengths of 700 and 500 this is 100 - 300 + 960 =
    // 760. Each half is rounded on its own, so odd sizes may differ by a pixel from halving the
    // total.
    return (maxLength - normalLength) / 2 - extent / 2 + span / 2;
}

PreviewLayout ComputePreviewLayout(const RECT& area, int imageWidth, int imageHeight)
{
    PreviewLayout layout;
    // Centres the picture: in an area from 0 to 200 a picture 120 wide starts at 100 - 60 = 40. A
    // picture larger than the area sticks out on both sides.
    layout.imageOrigin.x = area.left + (area.right - area.left) / 2 - imageWidth / 2;
    layout.imageOrigin.y = area.top + (area.bottom - area.top) / 2 - imageHeight / 2;
    // The frame of the pictured monitor around its screen.
    layout.screenArea.left = layout.imageOrigin.x + 15;
    layout.screenArea.top = layout.imageOrigin.y + 22;
    // The width loses 31 in all, 15 on the left and 16 on the right; the height loses 49, 22 above
    // and 27 below.
    layout.screenArea.right = layout.screenArea.left + imageWidth - 31;
    layout.screenArea.bottom = layout.screenArea.top + imageHeight - 49;
    return layout;
}

DockMark ComputeDockMark(int position, const RECT& screenArea)
{
    const LONG x = screenArea.left, y = screenArea.top;
    const LONG right = screenArea.right, bottom = screenArea.bottom;
    // Along the edge: start, centre or end; across it: a band 10 pixels deep.
    static const int alongStart[3] = {0, 12, 24};
    // Start and end insets add up to 24 along and 16 down at every place, so the mark keeps its
    // length and only shifts.
    static const int alongEnd[3] = {24, 12, 0};
    static const int downStart[3] = {0, 8, 16};
    static const int downEnd[3] = {16, 8, 0};
    // Position 4 gives 1, the centre of its edge.
    const int place = position % 3;

    DockMark mark{};
    RECT& r = mark.rect;
    if (IsHorizontalPosition(position)) {
        r.left = x + alongStart[place];
        r.right = right - alongEnd[place];
        r.top = position < 3 ? y : bottom - 10;
        r.bottom = position < 3 ? y + 10 : bottom;
        // The divider crosses the band 20 pixels before its far end, one pixel short of the
        // outline on either side.
        mark.dividerFrom = {r.right - 20, r.top + 1};
        mark.dividerTo = {r.right - 20, r.bottom - 1};
    } else {
        r.top = y + downStart[place];
        r.bottom = bottom - downEnd[place];
        r.left = position < 9 ? x : right - 10;
        r.right = position < 9 ? x + 10 : right;
        mark.dividerFrom = {r.left + 1, r.bottom - 20};
        mark.dividerTo = {r.right - 1, r.bottom - 20};
    }
    return mark;
}

} // namespace settings
