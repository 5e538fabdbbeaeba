// The dock model's layout: placing the whole row, re-laying it around the pointer, the
// row-frame coordinates of a point in the dock window, and applying changed settings.
#include "engine/ZTDock.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ZTDockItem.h"
#include "engine/ZTDockLabel.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace tolvane {

void ZTDock::FullLayout(bool reload)
{
    ++paintGeneration;
    UpdateInsets();
    const int fittedBefore = RowSmallSize();
    fittingLimit = LargestFittingSize();
    PlaceRow(reload);
    edgeOffset = hidden ? normalThickness : edgeInset - theme->margin;
    if (RowSmallSize() != fittedBefore) // the magnification's steps are a share of the size
        SetTransitionSpeeds(options->magnifyTransitionIn, options->magnifyTransitionOut);
}

void ZTDock::PlaceRow(bool reload)
{
    const int small = RowSmallSize();
    const int h = MagnifiedSize();
    normalThickness = farInset + small + edgeInset;
    maxThickness = farInset + edgeInset + h / 3 + h + 1;

    int x = startInset;
    for (ZTDockItem* item : items) {
        if (reload)
            item->LoadFromSection(nullptr); // the item reloads its pictures
        item->SetPosition(x, maxThickness - edgeInset - small, true);
        x += item->target.width + options->itemDistance;
    }

    algorithm->Prepare(h);
    CopyTargetsToCurrent();
    maxLength = startInset + endInset + algorithm->MaxExtent();
    UpdateExtents();
}

int ZTDock::LargestFittingSize()
{
    int separators = 0;
    for (ZTDockItem* item : items)
        if (item->type == 1)
            ++separators;
    RECT screen;
    GetScreenRect(&screen);
    const int edge = IsHorizontal() ? std::abs(screen.right - screen.left) : std::abs(screen.bottom - screen.top);
    // A dock shifted along its edge has that much less room before the screen ends.
    const int room = edge - std::abs(positionMargin);
    const RowFit fit(count - separators, separators, options->itemDistance, startInset + endInset);
    return fit.LargestFittingSize(room);
}

void ZTDock::FitRow()
{
    if (loadingItems)
        return;
    const int before = RowSmallSize();
    fittingLimit = LargestFittingSize();
    const int small = RowSmallSize();
    if (small == before)
        return;
    PlaceRow(false);
    // What the running animations were sized by follows the new size; a growing or sliding
    // item takes its width again at the next tick.
    if (hidden && !(state & (StateReveal | StateHide)))
        edgeOffset = normalThickness;
    if (hoverState == 0)
        zoomSize = small;
    else if (state & (StateMagnifyIn | StateMagnifyOut))
        zoomSize = std::clamp(zoomSize, small, MagnifiedSize());
    else
        zoomSize = MagnifiedSize(); // magnified at rest
    slideSize = (state & StateSlideOut) ? std::min(slideSize, small) : small;
    growSize = std::min(growSize, small);
    SetTransitionSpeeds(options->magnifyTransitionIn, options->magnifyTransitionOut);
}

bool ZTDock::Relayout(bool shrinkNew, int index)
{
    algorithm->Prepare(MagnifiedSize());
    CopyTargetsToCurrent();
    maxLength = startInset + endInset + algorithm->MaxExtent();
    UpdateExtents();

    RECT dockRect;
    GetDockRect(&dockRect);
    const POINT point = PointerInDock(dockRect);

    if (shrinkNew && GetItem(index)) {
        SetItemWidth(0, index);
        CopyTargetsToCurrent();
    }
    if (hoverState != 0) {
        const int x = AxisCoord(point);
        if (state != 0) {
            algorithm->Prepare(zoomSize);
            algorithm->LayoutAround(x, rowStart, rowEnd, startInset);
        } else {
            algorithm->LayoutCentered(x, rowStart, rowEnd, startInset);
        }
    }
    return Paint(&dockRect);
}

void ZTDock::Refresh(bool centred)
{
    RECT dockRect;
    GetDockRect(&dockRect);
    const int x = AxisCoord(PointerInDock(dockRect));
    algorithm->Prepare(zoomSize);
    CopyTargetsToCurrent();
    if (centred)
        algorithm->LayoutCentered(x, rowStart, rowEnd, startInset);
    else
        algorithm->LayoutAround(x, rowStart, rowEnd, startInset);
    GetDockRect(&dockRect);
    Paint(&dockRect);
    if (label)
        label->ShowFor(GetItem(algorithm->IndexAt(x, false)), true, true);
}

int ZTDock::AxisCoord(POINT p) const
{
    return (IsHorizontal() ? p.x : p.y) - HalfGrowthRoom();
}

int ZTDock::CrossCoord(POINT p) const
{
    int across = IsHorizontal() ? p.y : p.x;
    if (IsMirrored())
        across = maxThickness - across;
    if (hoverState == 0)
        across += normalThickness - maxThickness;
    return across;
}

bool ZTDock::IsOutside(POINT p) const
{
    const int along = IsHorizontal() ? p.x : p.y;
    const int across = IsHorizontal() ? p.y : p.x;
    const int grow = HalfGrowthRoom();
    // While an item is dragged the row reaches one slot further at both ends: the dragged
    // picture still overlaps the row there, and a user who carries an item to the first or last
    // place and overshoots a little puts it there instead of seeing it removed. Only a drag
    // farther away takes it off the dock.
    const int endRoom = IsDragging() ? RowSmallSize() + options->itemDistance : 0;
    if (along < rowStart + grow - endRoom || along > rowEnd + grow + endRoom)
        return true;
    if (IsMirrored())
        return across < 0 || across > zoomSize + edgeInset;
    return across < maxThickness - zoomSize - edgeInset || across > maxThickness;
}

void ZTDock::ApplySettings(int newPosition, bool reload)
{
    if (newPosition != -1)
        position = newPosition;
    if (windowToActivate) {
        ActivateWindow(windowToActivate);
        windowToActivate = nullptr;
    }
    if (label)
        label->SetItem(nullptr);
    FullLayout(reload);
    if (options->saveOnChange)
        options->Save();
    ClearState(StateMagnifyIn | StateMagnifyOut);
    SetHoverState(0);
    zoomSize = slideSize = RowSmallSize();
    algorithm->Prepare(RowSmallSize());
    RECT dockRect;
    GetDockRect(&dockRect);
    Paint(&dockRect);
}

} // namespace tolvane
