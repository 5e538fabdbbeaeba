// The dock model: construction, the row and its id map, the insets and extents, the dock
// rectangle for the twelve positions, and the model's own answers to the virtual operations.
#include "engine/ZTDock.h"

#include <cstdlib>

#include "engine/AlgMagnification.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemFactory.h"
#include "engine/ZTDockLabel.h"
#include "engine/ZTItemOperation.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace tolvane {

namespace {

// The model's row as the magnification reads it.
class DockRow : public MagnifiedRow {
public:
    explicit DockRow(ZTDock& dock) : dock(dock) {}

    int ItemCount() const override { return dock.count; }
    ItemRect* RowItem(int index) const override { return dock.items[static_cast<size_t>(index)]; }
    bool IsRowItemVisible(int index) const override { return dock.items[static_cast<size_t>(index)]->visible; }
    int SmallSize() const override { return dock.RowSmallSize(); }
    int MagnifySize() const override { return dock.RowMagnifySize(); }
    bool MagnificationOn() const override { return dock.options->magnification; }
    int ItemsMagnify() const override { return dock.options->itemsMagnify; }
    int ItemDistance() const override { return dock.options->itemDistance; }
    bool IsHovered() const override { return dock.hoverState != 0; }
    int ZoomSize() const override { return dock.zoomSize; }
    int HalfGrowthRoom() const override { return dock.HalfGrowthRoom(); }

private:
    ZTDock& dock;
};

} // namespace

ZTDock::ZTDock(ZTDockOptions* options, ZTDockItemFactory* givenFactory) : options(options)
{
    pointerSource = [] {
        POINT p{0, 0};
        GetCursorPos(&p);
        return p;
    };
    algorithm = new AlgMagnification(std::make_unique<DockRow>(*this));
    theme = new ZTDockTheme();
    backgroundBrush = new Gdiplus::SolidBrush(Gdiplus::Color(0x017F7F7F));
    if (givenFactory) {
        factory = givenFactory;
    } else {
        ownFactory = std::make_unique<ZTDockItemFactory>();
        factory = ownFactory.get();
    }
    position = options->position;

    if (theme->Load(*options, options->GetThemeConfPath()))
        theme->SetBackgroundAlpha(options->backgroundAlpha);

    zoomSize = slideSize = RowSmallSize();
    SetTransitionSpeeds(options->magnifyTransitionIn, options->magnifyTransitionOut);
    SetPositionMargin(options->positionMargin);

    UpdateInsets();
    UpdateExtents();
    normalThickness = farInset + RowSmallSize() + edgeInset;
    const int h = MagnifiedSize();
    maxThickness = farInset + h / 3 + edgeInset + h + 1;

    // Only the model's own operations answer here: the window's overrides are not active yet.
    // A row too long for the screen is laid out smaller once loaded (FitRow).
    LoadItems();
    LoadExclusions();

    algorithm->Prepare(MagnifiedSize());
    maxLength = startInset + endInset + algorithm->MaxExtent();

    // The dock starts slid out; the window's start-up reveals it.
    hidden = 1;
    edgeOffset = normalThickness;
    active = 1;
}

ZTDock::~ZTDock()
{
    // The dock window deletes its own label and drag item earlier, while it still exists.
    delete label;
    label = nullptr;
    delete dragItem;
    dragItem = nullptr;
    for (ZTDockItem* item : items)
        delete item;
    items.clear();
    delete theme;
    delete algorithm;
    delete backgroundBrush;
    excludedApplications.clear();
    excludedMinimize.clear();
    itemsById.clear();
}

// The model's own answers; the dock window overrides them.
void ZTDock::NoteTickOutcome()
{
    // A further tick would find nothing to step or paint until one of these changes, and
    // each of them wakes the ticks when it does. A change that another thread (the effect's)
    // makes before the dock is marked idle finds it busy and wakes nothing: so look again
    // once marked, and wake the ticks when something came in meanwhile.
    auto pending = [this] { return state != 0 || redraw != 0 || ZTItemOperation::liveCount != 0; };
    if (pending())
        return;
    tickSignal->EnterIdle();
    if (pending())
        tickSignal->Wake();
}

void ZTDock::ActivateWindow(HWND) {}
HWND ZTDock::GetWindowHandle() { return nullptr; }
HCURSOR ZTDock::GetCursor() { return nullptr; }
ZTDockMenu* ZTDock::GetDockMenu() { return nullptr; }
void ZTDock::GetScreenRect(RECT* out)
{
    if (out)
        *out = RECT{0, 0, 1024, 768};
}
bool ZTDock::IsEffectBusy() { return effectBusy != 0; }
void ZTDock::RequestState(DWORD bits) { SetState(bits); }
void ZTDock::SetHoverState(int value) { hoverState = value; }
bool ZTDock::Init()
{
    // Through the factory operations: the dock window's give the label and drag windows.
    delete label;
    label = CreateLabel();
    delete dragItem;
    dragItem = CreateDragItem();
    const bool labelReady = label && label->Init();
    const bool dragReady = dragItem && dragItem->Init();
    return labelReady && dragReady;
}
bool ZTDock::Show(bool) { return false; }
bool ZTDock::Paint(const RECT*) { return true; }
bool ZTDock::IsVisible() { return true; }
void ZTDock::SetShellMenuHandler(int, IContextMenu*) {}
// A caption and a dragged item that show nothing: the model draws nowhere.
ZTDockLabel* ZTDock::CreateLabel() { return new ZTDockLabel(this); }
ZTDockDragItem* ZTDock::CreateDragItem() { return new ZTDockDragItem(this); }

int ZTDock::MagnifiedSize() const
{
    const int small = RowSmallSize();
    const int magnify = RowMagnifySize();
    if (options->magnification && magnify >= small)
        return magnify;
    return small;
}

int ZTDock::RowSmallSize() const
{
    return options->smallSize < fittingLimit ? options->smallSize : fittingLimit;
}

int ZTDock::RowMagnifySize() const
{
    return RowFit::ScaledMagnifySize(options->magnifySize, options->smallSize, RowSmallSize());
}

void ZTDock::UpdateInsets()
{
    const int m = theme->margin;
    if (position >= 0 && position <= 2) {
        startInset = m + theme->outsideMarginLeft;
        endInset = m + theme->outsideMarginRight;
        farInset = m + theme->outsideMarginBottom;
        edgeInset = m + theme->outsideMarginTop;
    } else if (position >= 3 && position <= 5) {
        startInset = m + theme->outsideMarginLeft;
        endInset = m + theme->outsideMarginRight;
        farInset = m + theme->outsideMarginTop;
        edgeInset = m + theme->outsideMarginBottom;
    } else if (position >= 6 && position <= 8) {
        startInset = m + theme->outsideMarginTop;
        endInset = m + theme->outsideMarginBottom;
        farInset = m + theme->outsideMarginRight;
        edgeInset = m + theme->outsideMarginLeft;
    } else if (position >= 9 && position <= 11) {
        startInset = m + theme->outsideMarginTop;
        endInset = m + theme->outsideMarginBottom;
        farInset = m + theme->outsideMarginLeft;
        edgeInset = m + theme->outsideMarginRight;
    }
}

int ZTDock::UpdateExtents()
{
    if (count == 0) {
        rowStart = rowEnd = startInset;
    } else {
        rowStart = items.front()->target.left;
        rowEnd = items.back()->target.Right();
    }
    normalLength = startInset + rowEnd + endInset - rowStart;
    return normalLength;
}

void ZTDock::GetDockRect(RECT* out)
{
    if (!out)
        return;
    RECT s;
    GetScreenRect(&s);
    const int grow = HalfGrowthRoom();
    const int TL = theme->outsideMarginLeft, TT = theme->outsideMarginTop;
    const int TR = theme->outsideMarginRight, TB = theme->outsideMarginBottom;
    const int centreX = std::abs(s.right - s.left) / 2 - maxLength / 2;
    const int centreY = std::abs(s.bottom - s.top) / 2 - maxLength / 2;
    int x = 0, y = 0;
    switch (position) {
    case 0: x = -TL - grow; break;
    case 1: x = centreX; break;
    case 2: x = TR - grow - normalLength + s.right; break;
    case 3: x = -TL - grow; y = s.bottom - maxThickness; break;
    case 4: x = centreX; y = s.bottom - maxThickness; break;
    case 5: x = TR - grow - normalLength + s.right; y = s.bottom - maxThickness; break;
    case 6: y = -TT - grow; break;
    case 7: y = centreY; break;
    case 8: y = TB - grow - normalLength + s.bottom; break;
    case 9: x = s.right - maxThickness; y = -TT - grow; break;
    case 10: x = s.right - maxThickness; y = centreY; break;
    case 11: x = s.right - maxThickness; y = TB - grow - normalLength + s.bottom; break;
    default: break;
    }
    // Along the edge by the margin, toward the screen edge by the slide offset.
    if (IsHorizontal())
        x += positionMargin;
    else if (position >= 6 && position <= 11)
        y += positionMargin;
    if (position >= 0 && position <= 2)
        y -= edgeOffset;
    else if (position >= 3 && position <= 5)
        y += edgeOffset;
    else if (position >= 6 && position <= 8)
        x -= edgeOffset;
    else if (position >= 9 && position <= 11)
        x += edgeOffset;

    const bool horizontal = IsHorizontal() || position < 0 || position > 11;
    const int width = horizontal ? maxLength : maxThickness;
    const int height = horizontal ? maxThickness : maxLength;
    *out = RECT{x, y, x + width, y + height};
}

void ZTDock::SetPositionMargin(int margin)
{
    switch (position) {
    case 0: case 3: case 6: case 9: positionMargin = margin; break;
    case 2: case 5: case 8: case 11: positionMargin = -margin; break;
    default: positionMargin = 0; break;
    }
}

void ZTDock::SetTransitionSpeeds(int in, int out)
{
    auto step = [this](int speed) {
        if (speed <= 0)
            speed = 9;
        const int value = RowSmallSize() / speed;
        return value == 0 ? 1 : value;
    };
    magnifyInStep = step(in);
    magnifyOutStep = step(out);
}

POINT ZTDock::Pointer() const
{
    return pointerSource ? pointerSource() : POINT{0, 0};
}

POINT ZTDock::PointerInDock(const RECT& dockRect) const
{
    POINT p = mouseLockCount > 0 ? frozenPoint : Pointer();
    p.x -= dockRect.left;
    p.y -= dockRect.top;
    return p;
}

void ZTDock::LockMouse()
{
    frozenPoint = Pointer();
    ++mouseLockCount;
}

bool ZTDock::IsDragging() const
{
    return dragItem && dragItem->active;
}

bool ZTDock::DragThresholdExceeded(POINT p, POINT pressed) const
{
    return std::abs(p.x - pressed.x) >= dragThresholdX / 2 || std::abs(p.y - pressed.y) >= dragThresholdY / 2;
}

} // namespace tolvane
