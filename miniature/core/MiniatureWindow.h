// The miniature view: one window over the primary monitor's work area (and a slave window
// per further monitor) that collects the candidate windows, groups them by program, lays
// them out per monitor and animates them between their real places and the layout. It
// handles hover, picking, marking, group paging, arrows, digits, search and drags, and on
// close flies the miniatures back, activates the pick and tiles the marked windows.
#pragma once

#include "DibBitmap.h"
#include "FramePainter.h"
#include "MiniatureView.h"
#include "MiniatureWindowBase.h"
#include "WindowTypes.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CaptureHiding;
class MiniatureDropTarget;
class MiniatureItem;
class MiniatureSlaveWindow;
class SearchPopup;

struct ApplicationGroup
{
    std::wstring exeName; // lower case
    int windowCount = 0;
    bool laidOut = false;
};

// Clears the running flag when the whole view object, framework window included, is gone:
// the next activation may then use the process-wide state at once. It is the view's first
// base, so it is destroyed last.
struct ViewEndSignal
{
    std::atomic<bool>* running = nullptr;
    ~ViewEndSignal()
    {
        if (running)
            running->store(false, std::memory_order_relaxed);
    }
};

class MiniatureWindow : public ViewEndSignal, public MiniatureWindowBase, public MiniatureView
{
public:
    static constexpr UINT_PTR kLiveUpdateTimer = 10000;

    std::atomic<int>* progress = nullptr;
    std::atomic<bool>* closeRequest = nullptr;
    HWND progressWindow = nullptr;
    std::wstring applicationFilter;
    std::vector<ApplicationGroup> groups;
    std::vector<MiniatureItem*> items; // owned; the last one is drawn in front
    std::vector<MiniatureItem*> savedOrder;
    int itemCount = 0;
    int shownCount = 0;
    int visibleCount = 0;
    int collectedCount = 0;
    std::vector<MonitorRect> monitors;
    std::vector<MiniatureSlaveWindow*> slaves; // owned
    RECT workArea{};
    DibBitmap backBuffer;
    std::unique_ptr<DibBitmap> background;
    int groupFilter = -1;
    bool allLaidOut = false;
    MiniatureItem* hovered = nullptr;
    double animationProgress = 0;
    DWORD lastTick = 0;
    DWORD shownTick = 0;
    DWORD lastLiveUpdate = 0;
    int liveIndex = 0;
    int shadowFrom = 0;
    int shadowTo = 0;
    SearchPopup* searchPopup = nullptr;
    bool searchOpened = false; // a search popup was opened during this view
    MiniatureDropTarget* dropTarget = nullptr;
    bool ready = false;
    bool viewActive = false;
    bool deactivated = false;
    bool closing = false;
    bool finished = false;
    bool dragMode = false;
    POINT dragPoint{0, 0};
    bool showClasses = false;
    int wheelRemainder = 0;

    // Loads the background picture when the settings ask for one.
    MiniatureWindow();
    ~MiniatureWindow() override;

    // Framework operations.
    void OnPaint(HDC dc) override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override {}
    void OnRButtonDown(int x, int y) override;
    void OnMouseWheel(int delta) override;
    void OnKeyDown(int virtualKey) override;
    void OnTimer() override;
    void OnClose() override;
    void OnApplicationDeactivated() override;
    // Collects, lays out and shows the view; without windows to show, closes at once.
    void Create() override;
    void OnIdle() override;
    void OnDragOver(int x, int y) override;
    void OnDrop(POINT point) override;
    virtual void OnFinished() { finished = true; }
    virtual void CollectWindows();

    // What the items and the search popup use.
    MiniatureItem* Filter(const std::wstring& text) override;
    void CloseWith(MiniatureItem* item) override;
    void OnSearchClosed() override;
    void Hover(MiniatureItem* item) override;

    // Input in screen coordinates (the slaves have converted their positions already).
    void MouseMoveAt(int x, int y);
    void LButtonDownAt(int x, int y);

    void ShowGroup(int group);
    void StepGroup(int steps);
    void RestartAnimation();
    // Paints every view window now, straight into its window DC.
    void RepaintAll();
    // The painter's arguments for one monitor's window.
    FrameRequest RequestFor(int monitor, const RECT& area) const;
    // The item nearest the front whose rectangle holds the screen point, or null.
    MiniatureItem* ItemAt(int x, int y) const;
    int CurrentShadow() const;

private:
    void SetProgress(int value);
    void InitialLayout();
    // Takes again the pictures of the windows that the progress popup covered while
    // they were taken, once the popup is hidden.
    void RetakeUnderProgressWindow(const CaptureHiding& hiding);
    // Makes the view the window that gets the keys the user presses.
    void TakeKeyboard();
    void LayOutGroup(int group);
    void AssignLabels();
    bool IsShown(const MiniatureItem* item) const;
    void PrepareShownVariants();
    void MoveToFront(MiniatureItem* item);
    void StartAllFromCurrent();
    void ToggleMark(MiniatureItem* item);
    void MoveHoverByArrow(int virtualKey);
    void OpenSearch(wchar_t first);
    void LiveUpdate();
    void FinalClose();
    void TileMarkedWindows();
    // With no window picked, the one that lay in front of the others takes the foreground
    // again; left to the system, the closing view hands it to whichever window it finds.
    void GiveBackForeground();
    // The window in front when the view opened that is still there to take the keyboard; null when none is.
    HWND WindowInFrontBefore() const;
    void PaintInto(HWND target, KZWWindow& painter);
};
