// The dock without its window: the ordered row of items with an id lookup, the theme, the
// geometry of the dock for each of the twelve screen positions, the lengths and thicknesses
// that size the dock window, the state word of the running animations and the two exclusion
// lists. The dock window derives from it and overrides its virtual operations.
#pragma once

#include <windows.h>
#include <shlobj.h>
#include <gdiplus.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/IMagnificationAlgorithm.h"
#include "engine/RowFit.h"
#include "engine/TickSignal.h"
#include "kit/String.h"

class ZTDockItem;
class ZTDockItemFactory;
class ZTDockOptions;
class ZTDockTheme;
class ZTDockMenu;

namespace tolvane {

class ZTDockLabel;
class ZTDockDragItem;

// Orders exclusion paths code unit by code unit, whatever the locale.
struct CodeUnitLess {
    bool operator()(const CString& a, const CString& b) const { return wcscmp(a, b) < 0; }
};
using ExclusionSet = std::map<CString, int, CodeUnitLess>;

// Bits of the animation state word.
enum DockState : DWORD {
    StateMagnifyIn = 1,
    StateMagnifyOut = 2,
    StateSlideOut = 4,
    StateGrowIn = 8,
    StateReveal = 16,
    StateHide = 32,
};

class ZTDock {
public:
    // The factory is borrowed; without one the dock makes its own.
    ZTDock(ZTDockOptions* options, ZTDockItemFactory* factory);
    ZTDock(const ZTDock&) = delete;
    ZTDock& operator=(const ZTDock&) = delete;

    // The virtual operations, which the dock window overrides.
    virtual ~ZTDock();
    virtual void ActivateWindow(HWND hwnd);
    virtual HWND GetWindowHandle();
    virtual HCURSOR GetCursor();
    virtual ZTDockMenu* GetDockMenu();
    virtual void GetScreenRect(RECT* out);
    virtual bool IsEffectBusy();
    virtual void RequestState(DWORD bits);
    virtual void SetHoverState(int value);
    virtual bool Init();
    virtual bool Show(bool show);
    virtual bool Paint(const RECT* dockRect);
    virtual bool IsVisible();
    virtual void SetShellMenuHandler(int kind, IContextMenu* menu);
    virtual ZTDockLabel* CreateLabel();
    virtual ZTDockDragItem* CreateDragItem();

    // The row.
    ZTDockItem* GetItem(int index) const;
    ZTDockItem* ItemById(INT_PTR id) const;
    ZTDockItem* ItemByWindow(HWND hwnd) const;
    // The first item whose linkKey equals the upper-case path, ignoring case.
    ZTDockItem* ItemByLinkKey(const wchar_t* key) const;
    void InsertItem(ZTDockItem* item, int index);
    void RemoveItem(int index);
    // A new item of the type growing in at index (clamped to the row), or null.
    ZTDockItem* CreateItem(int index, int type, bool fresh);
    bool SetItemWidth(int width, int index);
    void SwapNeighbours(int from, int to);
    bool MoveItem(int from, int to);
    bool SlideOut(int index);
    void CopyTargetsToCurrent();
    // Recomputes rowStart, rowEnd and normalLength from the targets; answers normalLength.
    int UpdateExtents();

    // Layout and geometry.
    void FullLayout(bool reload);
    bool Relayout(bool shrinkNew, int index);
    void Refresh(bool centred);
    void GetDockRect(RECT* out);
    int AxisCoord(POINT p) const;
    int CrossCoord(POINT p) const;
    bool IsOutside(POINT p) const;
    void ApplySettings(int newPosition, bool reload);
    void SetPositionMargin(int margin);
    void SetTransitionSpeeds(int in, int out);
    void ShowIndicators(bool on);
    bool HasSeparator() const;
    void LockMouse();
    bool IsDragging() const;
    bool DragThresholdExceeded(POINT p, POINT pressed) const;
    void SetWindowToActivate(HWND hwnd) { windowToActivate = hwnd; }
    void InitItems();

    // Automatic hiding: the screen-edge hotspot (client point), the slide the pointer asks
    // for, and ending the magnification.
    bool InHotspot(POINT p);
    void UpdateEdgeState(POINT p);
    void StopMagnify();

    void SetState(DWORD bits);
    void ClearState(DWORD bits) { state &= ~bits; }
    bool TestState(DWORD bits) const { return (bits & state) != 0 || (bits == 0 && state == 0); }

    // Exclusion lists: 0 programs that get no new icon, 1 programs not minimized into the dock.
    ExclusionSet& GetExclusionSet(int kind);
    void AddExclusion(const wchar_t* path, int kind);
    void RemoveExclusion(const wchar_t* path, int kind);
    bool IsExcluded(const wchar_t* path, int kind);
    void ExcludeItem(ZTDockItem* item);

    // Animations and the requests docklets make by item id.
    bool Bounce(INT_PTR which, bool byIndex);
    bool RedrawItem(INT_PTR id);
    bool RenameItem(INT_PTR id, const wchar_t* text);
    bool SetItemIcon(INT_PTR id, const wchar_t* path);
    bool SetItemIndicator(INT_PTR id, bool on);
    bool GetItemRect(INT_PTR id, RECT* out);

    // The item-list and exclusion files.
    void LoadItems();
    void LoadExclusions();
    // True when both files were replaced; a failed write keeps the old file.
    bool WriteLists();
    void SaveOnExit();
    void SaveIfAutoSave(bool saveOptions, bool saveLists);
    // Once shutting down, the automatic saves write nothing (the items are being unloaded).
    void SetShuttingDown() { shuttingDown = true; }
    bool IsShuttingDown() const { return shuttingDown; }

    bool IsHorizontal() const { return position >= 0 && position <= 5; }
    // The top and left edges mirror the cross-row coordinate.
    bool IsMirrored() const { return (position >= 0 && position <= 2) || (position >= 6 && position <= 8); }
    // The size of a fully magnified item: the row's magnify size when magnification is on and
    // not below its small size, else its small size.
    int MagnifiedSize() const;
    // The icon sizes the row is laid out at: the chosen smallSize and magnifySize, or smaller
    // ones in proportion while the row would be longer than the screen edge at those
    // (RowFit). Layout and painting read these; the options keep what the user chose.
    int RowSmallSize() const;
    int RowMagnifySize() const;
    // Measures the row against the screen again and, when the size it is laid out at changes,
    // places every item anew. Called whenever the row gains or loses an item.
    void FitRow();
    // Half of what the dock window is longer than the unzoomed row.
    int HalfGrowthRoom() const { return (maxLength - normalLength) / 2; }
    // Sets the four insets for the current position.
    void UpdateInsets();

    // Where the pointer is (GetCursorPos unless a test sets another source).
    std::function<POINT()> pointerSource;
    // Told after the row changed at index: delta +1 for an insert, -1 for a removal, so that
    // the window can shift its own item indices (pressed, hovered, minimized).
    std::function<void(int index, int delta)> rowChanged;

    // Wakes the tick thread (which sleeps while nothing animates) whenever a state bit, a
    // redraw or an item animation gives the ticks something to do; shared with that thread.
    // Declared before the fields that use it.
    std::shared_ptr<TickSignal> tickSignal = std::make_shared<TickSignal>();
    // Tells the tick thread whether to keep ticking; called at the end of every tick.
    void NoteTickOutcome();
    // Counts full layouts (new settings, theme or position): what the painting keeps of the
    // theme's pictures is made again after each.
    unsigned paintGeneration = 0;

    int count = 0;
    std::map<INT_PTR, ZTDockItem*> itemsById;
    std::vector<ZTDockItem*> items;
    int removalIndex = -1;
    int pendingIndex = -1;
    ZTDockOptions* options;
    IMagnificationAlgorithm* algorithm = nullptr;
    int farInset = 0;
    int edgeInset = 0;
    int startInset = 0;
    int endInset = 0;
    int rowStart = 0;
    int rowEnd = 0;
    int normalLength = 0;
    int normalThickness = 0;
    int maxLength = 0;
    int maxThickness = 0;
    int positionMargin = 0;
    int edgeOffset = 0;
    POINT frozenPoint{};
    int position = 0;
    int hoverState = 0;
    WakingValue<BYTE> redraw{tickSignal.get()};
    int mouseLockCount = 0;
    BYTE hidden = 0;
    BYTE active = 0;
    int zoomSize = 0;
    int magnifyInStep = 0;
    int magnifyOutStep = 0;
    int growSize = 0;
    int slideSize = 0;
    WakingValue<DWORD> state{tickSignal.get()};
    int menuItemIndex = -1;
    BYTE effectBusy = 0;
    ZTDockTheme* theme = nullptr;
    ExclusionSet excludedApplications;
    ExclusionSet excludedMinimize;
    Gdiplus::SolidBrush* backgroundBrush = nullptr;
    ZTDockItemFactory* factory = nullptr;
    int dragThresholdX = 0;
    int dragThresholdY = 0;
    HWND windowToActivate = nullptr;
    ZTDockLabel* label = nullptr;
    ZTDockDragItem* dragItem = nullptr;

private:
    POINT Pointer() const;
    // The pointer (or the frozen point) relative to the dock rectangle.
    POINT PointerInDock(const RECT& dockRect) const;
    // Moves removalIndex, pendingIndex and menuItemIndex with a change of the row at index.
    void ShiftIndices(int index, int delta);
    // The largest icon size at which the row fits the screen edge it lies on.
    int LargestFittingSize();
    // Places every item at the row's size from startInset on, with the lengths and
    // thicknesses that follow.
    void PlaceRow(bool reload);

    // What LargestFittingSize last answered; RowFit::kNoLimit while the row fits at any size.
    int fittingLimit = RowFit::kNoLimit;
    // While the item list loads, the row is measured once at the end rather than per item.
    bool loadingItems = false;

    std::unique_ptr<ZTDockItemFactory> ownFactory;
    bool shuttingDown = false;
};

} // namespace tolvane
