// The icon size at which the dock lays its row out. The user chooses a size; a row of many
// items, or of few items at a large size, can be longer than the screen edge it lies on, and
// the items beyond the screen could then be neither clicked, dragged nor removed. The row is
// then laid out at the largest smaller size at which it fits. This is a layout value only: the
// chosen size stays in the options, and the row takes it again once it fits (items removed, a
// larger screen). The dock model asks it whenever its row or its screen may have changed.
#pragma once

#include <climits>

namespace tolvane {

class RowFit {
public:
    // No size is too large for the row: it fits whatever the chosen size.
    static constexpr int kNoLimit = INT_MAX;
    // The smallest size at which every item, a separator (half as wide) included, still has a
    // pixel of its own to be pointed at, named by its label and clicked; a row that does not
    // fit even at this size is laid out at it all the same.
    static constexpr int kSmallestSize = 2;

    // fullItems items as wide as the icon size and halfItems (separators) half as wide, gap
    // pixels between neighbours, insets pixels before the first and after the last item.
    RowFit(int fullItems, int halfItems, int gap, int insets);

    // The unzoomed row's length at that icon size, insets included.
    long long LengthAt(int size) const;
    // The largest icon size whose row is at most `available` pixels long; kNoLimit when the
    // row fits at any size; kSmallestSize when it fits at none.
    int LargestFittingSize(int available) const;
    // The size to lay the row out at for the chosen one: the chosen size when it fits.
    int SizeFor(int chosen, int available) const;
    // The magnified size that goes with a fitted size: the chosen magnified size scaled as the
    // icon size was, so that the magnification keeps its proportion.
    static int ScaledMagnifySize(int chosenMagnify, int chosenSmall, int fittedSmall);

private:
    int fullItems;
    int halfItems;
    int gap;
    int insets;
};

} // namespace tolvane
