// The colour table and the picker's geometry and navigation.
#include "settings/ColorPickerModel.h"

#include <initializer_list>

namespace WTL {

// Some names do not match their hue; they are kept as users know them.
const StandardColor StandardColorTable[StandardColorCount] = {
    {RGB(0, 0, 0), L"Black"},
    {RGB(165, 42, 0), L"Brown"},
    {RGB(0, 64, 64), L"Dark Olive Green"},
    {RGB(0, 85, 0), L"Dark Green"},
    {RGB(0, 0, 94), L"Dark Teal"},
    {RGB(0, 0, 139), L"Dark blue"},
    {RGB(75, 0, 130), L"Indigo"},
    {RGB(40, 40, 40), L"Dark grey"},
    {RGB(139, 0, 0), L"Dark red"},
    {RGB(255, 104, 32), L"Orange"},
    {RGB(139, 139, 0), L"Dark yellow"},
    {RGB(0, 147, 0), L"Green"},
    {RGB(56, 142, 142), L"Teal"},
    {RGB(0, 0, 255), L"Blue"},
    {RGB(123, 123, 192), L"Blue-grey"},
    {RGB(102, 102, 102), L"Grey - 40"},
    {RGB(255, 0, 0), L"Red"},
    {RGB(255, 173, 91), L"Light orange"},
    {RGB(50, 205, 50), L"Lime"},
    {RGB(60, 179, 113), L"Sea green"},
    {RGB(127, 255, 212), L"Aqua"},
    {RGB(125, 158, 192), L"Light blue"},
    {RGB(128, 0, 128), L"Violet"},
    {RGB(127, 127, 127), L"Grey - 50"},
    {RGB(255, 192, 203), L"Pink"},
    {RGB(255, 215, 0), L"Gold"},
    {RGB(255, 255, 0), L"Yellow"},
    {RGB(0, 255, 0), L"Bright green"},
    {RGB(64, 224, 208), L"Turquoise"},
    {RGB(192, 255, 255), L"Skyblue"},
    {RGB(72, 0, 72), L"Plum"},
    {RGB(192, 192, 192), L"Light grey"},
    {RGB(255, 228, 225), L"Rose"},
    {RGB(210, 180, 140), L"Tan"},
    {RGB(255, 255, 224), L"Light yellow"},
    {RGB(152, 251, 152), L"Pale green "},
    {RGB(175, 238, 238), L"Pale turquoise"},
    {RGB(104, 131, 139), L"Pale blue"},
    {RGB(230, 230, 250), L"Lavender"},
    {RGB(255, 255, 255), L"White"},
};

namespace {

// Right and bottom are exclusive, so a point on the edge shared by two stacked parts belongs to
// the lower one only. An empty rectangle contains no point, which is how absent text entries never
// get hit.
bool Contains(const RECT& rect, POINT point) noexcept
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

// Stacks the automatic entry, the grid and the "more colors" entry from the origin, then shifts
// them by the margins into client coordinates. The window rectangle is in screen coordinates and
// is moved to fit the screen.
ColorPickerGeometry ColorPickerGeometry::Compute(SIZE textExtent, bool hasAutomatic, bool hasMoreColors, POINT corner,
                                                 int buttonHeight, SIZE screen, SIZE margins, int cellCount)
{
    using M = ColorPickerMetrics;
    ColorPickerGeometry geometry;
    geometry.cellCount = cellCount;

    SIZE text = {0, 0};
    if (hasAutomatic || hasMoreColors) {
        int frame = 2 * M::kTextBorder + 2 * M::kTextMargin;
        text = {textExtent.cx + frame, textExtent.cy + frame};
    }
    int rows = (cellCount + M::kColumns - 1) / M::kColumns;
    int gridWidth = M::kColumns * M::kCellSize;
    int width = text.cx > gridWidth ? text.cx : gridWidth;

    // An absent entry keeps the full width but has no height, so the grid moves up into its place.
    geometry.automaticRect = {0, 0, width, hasAutomatic ? text.cy : 0};
    // Centres the grid when the labels are wider: a width of 200 over a grid of 160 leaves 20 on
    // each side.
    int left = (width - gridWidth) / 2;
    int top = geometry.automaticRect.bottom;
    geometry.cellsRect = {left, top, left + gridWidth, top + rows * M::kCellSize};
    int moreTop = geometry.cellsRect.bottom;
    geometry.moreColorsRect = {0, moreTop, width, hasMoreColors ? moreTop + text.cy : moreTop};

    RECT window = {corner.x, corner.y, corner.x + width + 2 * margins.cx,
                   corner.y + geometry.moreColorsRect.bottom + 2 * margins.cy};
    for (RECT* part : {&geometry.automaticRect, &geometry.cellsRect, &geometry.moreColorsRect}) {
        OffsetRect(part, margins.cx, margins.cy);
    }

    // The primary screen only; near the bottom the popup opens upward, just above its
    // button (not by the height it was created with, which left it hanging far above).
    if (window.right > screen.cx) {
        OffsetRect(&window, -(window.right - screen.cx), 0);
    }
    // Checked after the right edge, so a popup wider than the screen ends up at the left edge with
    // its right side cut off.
    if (window.left < 0) {
        OffsetRect(&window, -window.left, 0);
    }
    if (window.bottom > screen.cy) {
        // The corner lies at the button's bottom, so moving up by both heights puts the popup's
        // bottom at the button's top. With the button from 1036 to 1060, a popup 200 high and a
        // screen of 1080, the bottom of 1260 is too low; moving by 224 gives 836 to 1036.
        OffsetRect(&window, 0, -((window.bottom - window.top) + buttonHeight));
    }
    geometry.window = window;
    return geometry;
}

int ColorPickerGeometry::CellAt(POINT point) const noexcept
{
    if (Contains(moreColorsRect, point)) {
        return CELL_MORE_COLORS;
    }
    if (Contains(automaticRect, point)) {
        return CELL_AUTOMATIC;
    }
    if (!Contains(cellsRect, point)) {
        return CELL_NONE;
    }
    int row = (point.y - cellsRect.top) / ColorPickerMetrics::kCellSize;
    int column = (point.x - cellsRect.left) / ColorPickerMetrics::kCellSize;
    int cell = column + row * ColorPickerMetrics::kColumns;
    // The last row may be partly empty: with 8 columns and 38 cells, row 4 column 7 gives 39,
    // which is no cell.
    return cell < cellCount ? cell : CELL_NONE;
}

// The inverse of CellAt. For CELL_NONE or an index outside the grid it returns false and leaves
// *rect untouched.
bool ColorPickerGeometry::CellRect(int cell, RECT* rect) const noexcept
{
    if (cell == CELL_MORE_COLORS) {
        *rect = moreColorsRect;
    } else if (cell == CELL_AUTOMATIC) {
        *rect = automaticRect;
    } else if (cell >= 0 && cell < cellCount) {
        int size = ColorPickerMetrics::kCellSize;
        int left = cellsRect.left + (cell % ColorPickerMetrics::kColumns) * size;
        int top = cellsRect.top + (cell / ColorPickerMetrics::kColumns) * size;
        *rect = {left, top, left + size, top + size};
    } else {
        return false;
    }
    return true;
}

// Treats the entries as a ring: automatic, the grid by index, "more colors", and round again. Left
// and Up go backward, Right and Down forward; other keys return the cell unchanged.
int ColorPickerNavigate(int cell, UINT key, bool hasAutomatic, bool hasMoreColors, int cellCount) noexcept
{
    int step;
    switch (key) {
    case VK_LEFT:
        step = -1;
        break;
    case VK_UP:
        step = -ColorPickerMetrics::kColumns;
        break;
    case VK_RIGHT:
        step = 1;
        break;
    case VK_DOWN:
        step = ColorPickerMetrics::kColumns;
        break;
    default:
        return cell;
    }
    bool forward = step > 0;
    int next;
    if (cell == CELL_NONE) {
        // With nothing highlighted yet, travel enters the ring at its first or last entry.
        next = forward ? CELL_AUTOMATIC : CELL_MORE_COLORS;
    } else if (cell == CELL_AUTOMATIC) {
        next = forward ? 0 : CELL_MORE_COLORS;
    } else if (cell == CELL_MORE_COLORS) {
        next = forward ? CELL_AUTOMATIC : cellCount - 1;
    } else {
        // Leaving the grid at either end lands on a text entry, whatever the column. With 8
        // columns and 40 cells, Up from 3 gives -5 and so automatic; Down from 35 gives 43 and so
        // "more colors".
        next = cell + step;
        if (next < 0) {
            next = CELL_AUTOMATIC;
        } else if (next >= cellCount) {
            next = CELL_MORE_COLORS;
        }
    }
    // Skip missing entries in the direction of travel; with both missing only the grid
    // remains and the keys cycle through it.
    for (int guard = 0; guard < 2; ++guard) {
        // Two passes cover both entries missing: Right from cell 39 of 40 gives "more colors",
        // then automatic, then cell 0.
        if (next == CELL_AUTOMATIC && !hasAutomatic) {
            next = forward ? 0 : CELL_MORE_COLORS;
        } else if (next == CELL_MORE_COLORS && !hasMoreColors) {
            next = forward ? CELL_AUTOMATIC : cellCount - 1;
        } else {
            break;
        }
    }
    return next;
}

// Automatic matches only if its entry is shown. Of equal table colours the first wins, and a
// colour outside the table maps to "more colors" when that entry exists.
int ColorPickerIndexOfColor(COLORREF color, bool hasAutomatic, bool hasMoreColors) noexcept
{
    if (color == ColorAutomatic && hasAutomatic) {
        return CELL_AUTOMATIC;
    }
    for (int i = 0; i < StandardColorCount; ++i) {
        if (StandardColorTable[i].color == color) {
            return i;
        }
    }
    return hasMoreColors ? CELL_MORE_COLORS : CELL_NONE;
}

COLORREF ColorPickerPickedFill(COLORREF menu, COLORREF highlight) noexcept
{
    // A weighted mix, mostly menu colour, computed in int so the products cannot overflow a byte:
    // 240 and 0 give 49680 / 256 = 194. The weights add up to 255, not 256, so two values of 255
    // give 254.
    auto mix = [](BYTE a, BYTE b) { return static_cast<BYTE>((207 * a + 48 * b) / 256); };
    return RGB(mix(GetRValue(menu), GetRValue(highlight)), mix(GetGValue(menu), GetGValue(highlight)),
               mix(GetBValue(menu), GetBValue(highlight)));
}

} // namespace WTL
