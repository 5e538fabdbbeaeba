// The window-free geometry of the position page: the range of the margin trackbar, which
// radio stands for which screen position, and the picture of the screen with the mark of
// the dock drawn into it.
#pragma once

#include <windows.h>

namespace settings {

constexpr int PositionCount = 12;

// Control id of the radio of each screen position 0..11, in the order of the radio group.
extern const int PositionRadioIds[PositionCount];

// The position whose radio has this id; -1 for any other id.
int PositionOfRadio(int controlId);

// Positions 0..5 lie on the top or bottom edge, 6..11 on the left or right edge.
inline bool IsHorizontalPosition(int position) { return position >= 0 && position <= 5; }

// The centred positions ignore the margin, so its trackbar is disabled for them.
inline bool IsMarginUsed(int position) { return position % 3 != 1; }

// Maximum of the margin trackbar: how far a dock at the start or end of its edge may move
// along the edge. Measured along the edge of the position the dock has now.
int MarginRange(const RECT& screen, const RECT& dock, int position, int maxLength,
                int normalLength);

// Where the screen picture of w x h pixels is drawn, centred in the preview area, and the
// screen area inside the picture's frame.
struct PreviewLayout
{
    POINT imageOrigin;
    RECT screenArea;
};
PreviewLayout ComputePreviewLayout(const RECT& area, int imageWidth, int imageHeight);

// The mark of the dock on the pictured screen: its rectangle and a divider 20 pixels
// before the mark's far end.
struct DockMark
{
    RECT rect;
    POINT dividerFrom;
    POINT dividerTo;
};
DockMark ComputeDockMark(int position, const RECT& screenArea);

} // namespace settings
