// The logic of the "Miniaturing" settings page without its window: which zone each of the
// four corner combo boxes shows, the rule that a zone keeps at most one corner, and the
// text of the background file box.
#pragma once

#include <array>
#include <string>

// What a corner combo box can show, in list order.
enum CornerChoice : int
{
    kChoiceNone = 0,
    kChoiceAll = 1,
    kChoiceRelated = 2,
    kChoiceDesktop = 3,
};

// The corners in the page's order, with their corner bits.
enum PageCorner : int
{
    kPageUpperLeft,
    kPageUpperRight,
    kPageLowerLeft,
    kPageLowerRight,
    kPageCornerCount
};
int PageCornerBit(int corner);

using CornerChoices = std::array<int, kPageCornerCount>;

// The choices shown for the three zones; a corner in two zones shows the later one
// (desktop over related over all).
CornerChoices ChoicesFromZones(int allCorners, int relatedCorners, int desktopCorners);
// The corner bits of every corner showing `choice`.
int ZoneFromChoices(const CornerChoices& choices, int choice);
// After corner `changed` took a new choice, every other corner with the same choice goes
// back to "None".
void ResetDuplicateChoices(CornerChoices& choices, int changed);
// The base name of the background file, as the page shows it.
std::wstring BackgroundDisplayName(const std::wstring& path);
