// The screen-edge hotspot of the dock: the strip of pixels along the screen edge that reveals
// a hidden dock and may give it the focus. Plain values in, so it is tested without a window.
#pragma once

#include <windows.h>

namespace tolvane {

struct HotspotGeometry {
    int position = 4;         // 0-2 top, 3-5 bottom, 6-8 left, 9-11 right
    RECT screen{};            // the screen rectangle
    RECT dock{};              // the dock window's rectangle on the screen
    int growthRoom = 0;       // (maxLength - normalLength) / 2
    int startInset = 0;
    int endInset = 0;
    int span = 0;             // rowEnd - rowStart
    bool fullMargin = false;  // hotspotFullMargin
    bool useMarginHotspot = false;
};

// Whether the point, in the dock window's client coordinates, lies in the hotspot. The rules
// differ per edge on purpose: bottom and right touch at the last pixel row, top and left at
// the first two, and the span of top and left starts at endInset.
bool PointInHotspot(const HotspotGeometry& geometry, POINT clientPoint);

}  // namespace tolvane
