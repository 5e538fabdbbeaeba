// The window-free part of the colour picker: the 40 standard colours, the cell ids, the
// popup's geometry (where each entry lies, which cell a point hits, where the popup goes
// on the screen), arrow-key navigation, the cell of a colour and the mixed fill colour.
#pragma once

#include <windows.h>

namespace WTL {

// The button shows and reports its default colour for this value.
constexpr COLORREF ColorAutomatic = 0xFF000000;

enum ColorPickerCell : int {
    CELL_NONE = -1,
    CELL_MORE_COLORS = -2,
    CELL_AUTOMATIC = -3,
};

struct StandardColor
{
    COLORREF color;
    const wchar_t* name;
};

constexpr int StandardColorCount = 40;
extern const StandardColor StandardColorTable[StandardColorCount];

// Pixel sizes of the popup's entries.
struct ColorPickerMetrics
{
    static constexpr int kTextBorder = 3;
    static constexpr int kTextMargin = 2;
    static constexpr int kCellCore = 14;
    static constexpr int kCellBorder = 2;
    static constexpr int kCellSize = kCellCore + 2 * kCellBorder; // 18
    static constexpr int kColumns = 8;
    static constexpr int kCreatedSize = 100; // the popup's size before the layout
};

// Where the popup and its three parts lie. The window rectangle is in screen
// coordinates, the parts in client coordinates.
struct ColorPickerGeometry
{
    RECT window = {};
    RECT automaticRect = {};
    RECT cellsRect = {};
    RECT moreColorsRect = {};
    int cellCount = StandardColorCount;

    // textExtent: the larger width and height of the two texts (ignored when both are
    // missing); corner: the popup's top-left corner before the layout, the bottom-left
    // corner of its button; buttonHeight: the button's height, so that a popup that must
    // open upward ends at the button's top; margins: the frame widths (SM_CXEDGE,
    // SM_CYEDGE) on each side.
    static ColorPickerGeometry Compute(SIZE textExtent, bool hasAutomatic, bool hasMoreColors, POINT corner,
                                       int buttonHeight, SIZE screen, SIZE margins,
                                       int cellCount = StandardColorCount);

    int CellAt(POINT point) const noexcept;
    // Answers false for a cell without a rectangle.
    bool CellRect(int cell, RECT* rect) const noexcept;
};

// The cell an arrow key moves to from cell; other keys answer cell unchanged. A missing
// entry is skipped in the direction of travel.
int ColorPickerNavigate(int cell, UINT key, bool hasAutomatic, bool hasMoreColors,
                        int cellCount = StandardColorCount) noexcept;

// The entry that shows colour when the picker opens.
int ColorPickerIndexOfColor(COLORREF color, bool hasAutomatic, bool hasMoreColors) noexcept;

// The fill of the picked entry: 207/256 of the menu colour and 48/256 of the highlight,
// per channel, truncated.
COLORREF ColorPickerPickedFill(COLORREF menu, COLORREF highlight) noexcept;

} // namespace WTL
