// The icon size that keeps the dock's row on the screen (see the header).
#include "engine/RowFit.h"

#include <algorithm>

namespace tolvane {

namespace {
// Larger than any icon size the options hold; the search for a fitting size stops there.
constexpr int kLargestSize = 1 << 16;
} // namespace

RowFit::RowFit(int fullItems, int halfItems, int gap, int insets)
    : fullItems(std::max(fullItems, 0)), halfItems(std::max(halfItems, 0)), gap(gap), insets(insets)
{
}

long long RowFit::LengthAt(int size) const
{
    const long long items = static_cast<long long>(fullItems) + halfItems;
    if (items == 0)
        return insets;
    return insets + static_cast<long long>(fullItems) * size + static_cast<long long>(halfItems) * (size / 2) +
           (items - 1) * gap;
}

int RowFit::LargestFittingSize(int available) const
{
    if (fullItems + halfItems == 0 || LengthAt(kLargestSize) <= available)
        return kNoLimit;
    if (LengthAt(kSmallestSize) > available)
        return kSmallestSize;
    // The length grows with the size: search for the last size that fits.
    int fits = kSmallestSize, tooLong = kLargestSize;
    while (tooLong - fits > 1) {
        const int middle = fits + (tooLong - fits) / 2;
        if (LengthAt(middle) <= available)
            fits = middle;
        else
            tooLong = middle;
    }
    return fits;
}

int RowFit::SizeFor(int chosen, int available) const
{
    return std::min(chosen, LargestFittingSize(available));
}

int RowFit::ScaledMagnifySize(int chosenMagnify, int chosenSmall, int fittedSmall)
{
    if (chosenSmall <= 0 || fittedSmall >= chosenSmall)
        return chosenMagnify;
    return static_cast<int>(static_cast<long long>(chosenMagnify) * fittedSmall / chosenSmall);
}

} // namespace tolvane
