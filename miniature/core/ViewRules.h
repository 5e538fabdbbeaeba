// The miniature view's small rules as pure functions: tiling marked windows, stepping
// through application groups, digit labels, the arrow-key choice, the monitor of a
// window and the collection progress.
#pragma once

#include "WindowTypes.h"

#include <vector>

// Places for `count` marked windows over a work rectangle, in item order: one is the
// whole area (the window is maximized), 2 to 5 follow the tiling table, 6 or more none.
std::vector<RECT> TileRects(const RECT& work, int count);

// The filter after stepping n groups from `filter` (-1 shows all groups); groups without
// windows are passed over, and the steps wrap around through -1.
int StepGroupTarget(int filter, int n, const std::vector<int>& groupWindowCounts);

// Whether the shown items get digit labels 0-9.
bool ShowsDigitLabels(int filter, int shownCount, int groupWindowCount);

// The index of the centre an arrow key (VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN) moves to from
// `from`, among centres inside the work area on that side; -1 when there is none.
int ChooseByArrow(int virtualKey, POINT from, const std::vector<POINT>& centres, const RECT& work);

// The monitor whose centre is nearest (x and y distances added; the first on ties).
int NearestMonitor(POINT centre, const std::vector<MonitorRect>& monitors);

// Progress while collecting: collected × 75 / visible, at most 75 (windows may appear
// between the count and the collection).
int CollectionProgress(int collected, int visible);
