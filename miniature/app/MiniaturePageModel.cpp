// The settings page's corner and background rules.
#include "MiniaturePageModel.h"

#include "Hotkey.h"
#include "TextUtils.h"

// Translates between three corner masks, one per zone, and an array with one choice per corner,
// using PageCornerBit in both directions. Since a corner holds a single choice, masks that overlap
// do not survive the round trip. `corner` indexes the table directly, so it must be 0 to 3.
int PageCornerBit(int corner)
{
    static const int bits[kPageCornerCount] = {kCornerUpperLeft, kCornerUpperRight, kCornerLowerLeft,
                                               kCornerLowerRight};
    return bits[corner];
}

CornerChoices ChoicesFromZones(int allCorners, int relatedCorners, int desktopCorners)
{
    CornerChoices choices{};
    const struct
    {
        int corners;
        int choice;
    } zones[] = {{allCorners, kChoiceAll}, {relatedCorners, kChoiceRelated}, {desktopCorners, kChoiceDesktop}};
    // The zone order decides overlaps: upper left in both allCorners and desktopCorners ends as 3,
    // and ZoneFromChoices(choices, 1) then no longer returns it.
    for (const auto& zone : zones)
        for (int corner = 0; corner < kPageCornerCount; ++corner)
            if (zone.corners & PageCornerBit(corner))
                choices[corner] = zone.choice;
    return choices;
}

int ZoneFromChoices(const CornerChoices& choices, int choice)
{
    int corners = 0;
    for (int corner = 0; corner < kPageCornerCount; ++corner)
        if (choices[corner] == choice)
            corners |= PageCornerBit(corner);
    return corners;
}

void ResetDuplicateChoices(CornerChoices& choices, int changed)
{
    // With choices {1, 2, 1, 0} and `changed` 2, the result is {0, 2, 1, 0}.
    for (int corner = 0; corner < kPageCornerCount; ++corner)
        if (corner != changed && choices[corner] == choices[changed])
            choices[corner] = kChoiceNone;
}

std::wstring BackgroundDisplayName(const std::wstring& path)
{
    std::wstring folder, baseName, extension;
    SplitFileName(path, folder, baseName, extension);
    return baseName;
}
