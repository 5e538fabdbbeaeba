// MiniatureWindow: construction, collecting and grouping the windows, the opening, the
// layouts per group and monitor, digit labels, group switching, hover, the search filter
// and the animation step with its painting.
#include "MiniatureWindow.h"

#include "Capture.h"
#include "CaptureHiding.h"
#include "MiniatureDropTarget.h"
#include "MiniatureItem.h"
#include "MiniatureLayout.h"
#include "MiniatureSlaveWindow.h"
#include "SearchPopup.h"
#include "SettingsStore.h"
#include "SnapshotCache.h"
#include "TextUtils.h"
#include "ViewClock.h"
#include "ViewRequest.h"
#include "ViewRules.h"
#include "WindowUtils.h"

#include <algorithm>
#include <map>
#include <cwctype>

namespace
{
// Each layout step moves the popup's bar on by one while it is below 99.
class ProgressSteps : public LayoutProgress
{
public:
    explicit ProgressSteps(std::atomic<int>* progress) : progress_(progress) {}
    void Step() override
    {
        if (progress_ && progress_->load(std::memory_order_relaxed) < 99)
            progress_->fetch_add(1, std::memory_order_relaxed);
    }

private:
    std::atomic<int>* progress_;
};

// Posted to the view only to be received at once (TakeKeyboard).
const UINT kFocusStampMessage = WM_APP + 1;

// How long the view waits for the progress popup to go before it shows.
const DWORD kPopupHideMilliseconds = 500;
// How long a window that the popup covered may take to show on the screen again.
const DWORD kRetakeMilliseconds = 400;

std::wstring ToUpper(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// Whether the window at `index` of a Z-ordered list lies over part of a visible, not
// minimized window further down the list.
bool CoversWindowBelow(const std::vector<HWND>& windows, size_t index)
{
    RECT rect{};
    if (!GetWindowRect(windows[index], &rect))
        return false;
    for (size_t below = index + 1; below < windows.size(); ++below)
    {
        RECT other{}, common{};
        if (IsWindowVisible(windows[below]) && !IsIconic(windows[below]) && GetWindowRect(windows[below], &other) &&
            IntersectRect(&common, &rect, &other))
            return true;
    }
    return false;
}

// Whether the rectangle lies over part of any monitor's work area.
bool OnAnyMonitorOf(const RECT& rect, const std::vector<MonitorRect>& monitors)
{
    for (const MonitorRect& monitor : monitors)
    {
        RECT common{};
        if (IntersectRect(&common, &rect, &monitor.work))
            return true;
    }
    return false;
}

POINT RectCentre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
} // namespace

MiniatureWindow::MiniatureWindow() : MiniatureWindowBase(nullptr, L"Miniature", 30, 30)
{
    x = 3200;
    y = 3200;
    style = WS_POPUP | WS_VISIBLE;
    exStyle = WS_EX_TOOLWINDOW;
    SettingsStore& settings = SettingsStore::Instance();
    const std::wstring picture = settings.Get("miniaturebg").text;
    if (settings.Get("bgkind").intValue == 1 && !picture.empty())
    {
        background = std::make_unique<DibBitmap>();
        if (!background->LoadFile(picture.c_str()) || !background->valid)
            background.reset();
    }
}

MiniatureWindow::~MiniatureWindow()
{
    for (MiniatureItem* item : items)
        delete item;
    items.clear();
    savedOrder.clear();
    hovered = nullptr;
    // The final close deleted the popup and the slaves; this is for a view that never got there.
    delete searchPopup;
    searchPopup = nullptr;
    for (MiniatureSlaveWindow* slave : slaves)
        delete slave;
    slaves.clear();
    if (viewActive)
        SetAnimating(false);
    GetSnapshotCache().RemoveClosedWindows();
    GetSnapshotCache().Trim();
    SetProgress(10000);
    if (dropTarget)
    {
        if (window)
            RevokeDragDrop(window);
        dropTarget->Release();
        dropTarget = nullptr;
    }
    // ViewEndSignal clears the running flag after the framework window is gone.
}

void MiniatureWindow::SetProgress(int value)
{
    if (progress)
        progress->store(value, std::memory_order_relaxed);
}

void MiniatureWindow::CollectWindows()
{
    SnapshotCache& cache = GetSnapshotCache();
    collectedCount = 0;
    shownCount = 0;
    const std::vector<HWND> windows = ListTopLevelWindows();
    visibleCount = 0;
    for (HWND candidate : windows)
        if (candidate != progressWindow && IsWindowVisible(candidate) && !IsIconic(candidate))
            ++visibleCount;

    const bool printWindow = IsPrintWindowAvailable();
    // Whether the pictures come from the screen: once one did, the others will too.
    bool fromScreen = false;
    // Every window hidden here comes back, whatever ends the collecting.
    CaptureHiding hiding(windows);
    // Programs often have several windows: each program's name is asked for once.
    std::map<DWORD, std::wstring> exeNames;
    for (size_t index = 0; index < windows.size(); ++index)
    {
        const HWND candidate = windows[index];
        if (candidate == progressWindow)
            continue;
        if (visibleCount != 0)
            SetProgress(CollectionProgress(collectedCount, visibleCount));
        std::wstring className, title;
        if (!cache.IsCandidateWindow(candidate, monitors, &className, &title))
            continue;
        DWORD processId = 0;
        GetWindowThreadProcessId(candidate, &processId);
        auto named = exeNames.find(processId);
        if (named == exeNames.end())
            named = exeNames.emplace(processId, ToLower(GetWindowExeName(candidate))).first;
        const std::wstring& exeName = named->second;
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const ApplicationGroup& g) { return g.exeName == exeName; });
        if (found == groups.end())
            found = groups.insert(groups.end(), ApplicationGroup{exeName, 0, false});
        const int group = static_cast<int>(found - groups.begin());
        // Every group's pictures are taken now, before the view covers the windows: taken
        // later, under the view, the screen no longer shows them.
        items.push_back(new MiniatureItem(group, true, candidate, className, title));
        ++collectedCount;
        ++shownCount;
        ++found->windowCount;
        // Pictures taken from the screen (without PrintWindow, or where it gave nothing
        // for another program's window) show whatever lies over a window: the windows
        // below need this one gone while their turn comes. A window whose program did not
        // answer in time has no picture, and lies over them all the same.
        const DibBitmap* picture = items.back()->image;
        fromScreen = fromScreen || !printWindow || (picture && picture->fromScreen);
        if (fromScreen && (!picture || picture->fromScreen || !printWindow) && CoversWindowBelow(windows, index))
            hiding.Hide(candidate);
    }
    itemCount = static_cast<int>(items.size());
    // While the windows that covered others are still hidden.
    RetakeUnderProgressWindow(hiding);
    SetProgress(75);
    // None is activated: the view takes the foreground next.
    hiding.ShowAll();
    const std::vector<WindowColor> colours = SettingsStore::Instance().GetWindowColors();
    for (MiniatureItem* item : items)
        item->ApplyWindowColors(colours);
}

void MiniatureWindow::Create()
{
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    monitors = GetMonitorRects();
    backBuffer.Resize(workArea.right - workArea.left, workArea.bottom - workArea.top, -1);
    groupFilter = applicationFilter.empty() ? -1 : 0;
    if (groups.empty())
        groups.push_back(ApplicationGroup{applicationFilter, 0, false});

    CollectWindows();
    for (MiniatureItem* item : items)
        item->monitor = NearestMonitor(RectCentre(item->windowRect), monitors);
    savedOrder = items;

    const bool anythingToShow =
        !items.empty() && (groupFilter == -1 || groups[groupFilter].windowCount > 0);
    if (!anythingToShow)
    {
        FinalClose();
        return;
    }
    InitialLayout();
    MiniatureWindowBase::Create();
    if (!created)
    {
        FinalClose();
        return;
    }
    for (size_t i = 1; i < monitors.size(); ++i)
    {
        auto* slave = new MiniatureSlaveWindow(*this, static_cast<int>(i), monitors[i].work);
        slaves.push_back(slave);
        slave->Create();
    }
    shownTick = lastTick = ViewTickCount();
    animationProgress = 0;
    shadowFrom = 0;
    shadowTo = 8;
    SetWindowPos(window, HWND_TOPMOST, workArea.left, workArea.top, workArea.right - workArea.left,
                 workArea.bottom - workArea.top, 0);
    viewActive = true;
    SetAnimating(true);
    hovered = nullptr;
    ForceForeground(window);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    SetFocus(window);
    TakeKeyboard();
    // Before the popup closes: keys pressed while it was up are pressed again for the view.
    if (progressWindow)
    {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(progressWindow, kViewHasKeyboardMessage, reinterpret_cast<WPARAM>(window), 0,
                            SMTO_ABORTIFHUNG, kAnswerMilliseconds, &ignored);
    }
    SetProgress(10000);
    dropTarget = new MiniatureDropTarget(this);
    RegisterDragDrop(window, dropTarget);
    ready = true;
    lastLiveUpdate = ViewTickCount() + 1000;
    if (SettingsStore::Instance().Get("liveupdate").boolValue)
        SetTimer(window, kLiveUpdateTimer, 100, nullptr);
}

void MiniatureWindow::TakeKeyboard()
{
    // The display sends the keys to the window that holds its keyboard focus. Under Wine a
    // window takes that focus as it gets this thread's focus, stamped with the time of the
    // last message the thread received; the display refuses a stamp older than the focus
    // it has. This thread has received nothing yet, so the view would leave the keys with
    // the window the user typed in, and Esc, Enter and the arrows would not reach it. A
    // message received now gives a fresh stamp, and the focus is set again with it.
    PostMessageW(window, kFocusStampMessage, 0, 0);
    MSG message;
    PeekMessageW(&message, window, kFocusStampMessage, kFocusStampMessage, PM_REMOVE);
    SetFocus(nullptr);
    SetFocus(window);
}

void MiniatureWindow::RetakeUnderProgressWindow(const CaptureHiding& hiding)
{
    RECT popup{};
    if (!progressWindow || !IsWindowVisible(progressWindow) || !GetWindowRect(progressWindow, &popup))
        return;
    std::vector<MiniatureItem*> covered;
    for (MiniatureItem* item : items)
    {
        RECT common{};
        if (IntersectRect(&common, &item->windowRect, &popup))
            covered.push_back(item);
    }
    if (covered.empty())
        return;
    // The popup's work is nearly done once the windows are collected: it goes now, without
    // waiting on the thread that owns it, and the pictures it covered are taken again. A
    // window hidden so that the windows below it could be taken shows for its own picture.
    // The popup holds the activation and the keyboard: it is moved out of sight, not hidden.
    // Hidden, it would hand the activation to the topmost window still shown, which would come
    // up over the windows being taken again, and the keys the user presses before the view is
    // up would reach no window (the display drops its focus with the window).
    const POINT away = MiniatureLayout::PlaceOffscreen(popup, monitors);
    SetWindowPos(progressWindow, nullptr, away.x, away.y, 0, 0,
                 SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_ASYNCWINDOWPOS);
    auto popupInSight = [&] {
        RECT now{};
        return IsWindowVisible(progressWindow) && GetWindowRect(progressWindow, &now) && OnAnyMonitorOf(now, monitors);
    };
    const DWORD start = GetTickCount();
    while (popupInSight() && GetTickCount() - start < kPopupHideMilliseconds)
        Sleep(10);
    if (popupInSight())
        return;
    for (MiniatureItem* item : covered)
    {
        const bool hidden = hiding.IsHidden(item->window);
        if (hidden)
            ShowWindow(item->window, SW_SHOWNA);
        // Another program's window shown again reaches the screen a moment later.
        const DWORD shown = GetTickCount();
        item->RefreshImage();
        while ((!item->HasImage() || item->image->IsOneColour()) && GetTickCount() - shown < kRetakeMilliseconds)
        {
            Sleep(20);
            item->RefreshImage();
        }
        if (hidden)
            ShowWindow(item->window, SW_HIDE);
    }
}

void MiniatureWindow::InitialLayout()
{
    for (MiniatureItem* item : items)
    {
        const MonitorRect& monitor = monitors[item->monitor];
        item->collapseRect = RECT{monitor.centerX, monitor.centerY, monitor.centerX, monitor.centerY};
        const POINT away = MiniatureLayout::PlaceOffscreen(item->windowRect, monitors);
        const RECT& w = item->windowRect;
        item->hiddenRect = RECT{away.x, away.y, away.x + (w.right - w.left), away.y + (w.bottom - w.top)};
    }
    LayOutGroup(groupFilter);
    AssignLabels();
    for (MiniatureItem* item : items)
        item->TargetForFilter(groupFilter);
    PrepareShownVariants();
}

void MiniatureWindow::LayOutGroup(int group)
{
    ProgressSteps steps(progress);
    for (size_t i = 0; i < monitors.size(); ++i)
    {
        const RECT& work = monitors[i].work;
        MiniatureLayout layout(work.left, work.top, work.right, work.bottom);
        layout.RunAndApply(items, static_cast<int>(i), group, &steps);
    }
    if (group == -1)
        allLaidOut = true;
    else
        groups[group].laidOut = true;
}

bool MiniatureWindow::IsShown(const MiniatureItem* item) const
{
    return groupFilter == -1 || item->group == groupFilter;
}

void MiniatureWindow::AssignLabels()
{
    const int groupCount = groupFilter >= 0 ? groups[groupFilter].windowCount : 0;
    const bool labelled = ShowsDigitLabels(groupFilter, shownCount, groupCount);
    int next = 0;
    for (MiniatureItem* item : items)
        item->label = labelled && IsShown(item) ? next++ : -1;
}

void MiniatureWindow::PrepareShownVariants()
{
    for (MiniatureItem* item : items)
        if (IsShown(item) && item->HasImage())
            item->PrepareVariants();
}

void MiniatureWindow::ShowGroup(int group)
{
    groupFilter = group;
    const bool fresh = group == -1 ? !allLaidOut : !groups[group].laidOut;
    if (fresh)
    {
        // Items of groups not shown at the opening took their pictures from the cache only.
        for (MiniatureItem* item : items)
            if (IsShown(item) && !item->HasImage())
                item->RefreshImage();
        LayOutGroup(group);
    }
    // A miniature zoomed in another group would come back with its selection frame.
    if (hovered)
        hovered->zoom.target = 1.0;
    for (MiniatureItem* item : items)
    {
        item->StartFromCurrent();
        item->TargetForGroup(group);
    }
    AssignLabels();
    if (fresh)
        PrepareShownVariants();
    hovered = nullptr;
    RestartAnimation();
}

void MiniatureWindow::StepGroup(int steps)
{
    std::vector<int> counts;
    for (const ApplicationGroup& group : groups)
        counts.push_back(group.windowCount);
    ShowGroup(StepGroupTarget(groupFilter, steps, counts));
}

int MiniatureWindow::CurrentShadow() const
{
    return CurrentShadowWidth(animationProgress, shadowFrom, shadowTo);
}

void MiniatureWindow::StartAllFromCurrent()
{
    for (MiniatureItem* item : items)
        item->StartFromCurrent();
}

void MiniatureWindow::MoveToFront(MiniatureItem* item)
{
    auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end())
        return;
    items.erase(found);
    items.push_back(item);
}

void MiniatureWindow::Hover(MiniatureItem* item)
{
    if (item == hovered)
        return;
    shadowFrom = CurrentShadow();
    StartAllFromCurrent();
    if (hovered)
    {
        hovered->target = hovered->layoutRect;
        hovered->zoom.target = 1.0;
    }
    hovered = item;
    if (item)
    {
        const int monitor = item->monitor >= 0 && item->monitor < static_cast<int>(monitors.size()) ? item->monitor : 0;
        item->SetZoomTarget(monitors.empty() ? workArea : monitors[monitor].work);
        item->zoom.target = 0.5;
        MoveToFront(item);
    }
    RestartAnimation();
}

MiniatureItem* MiniatureWindow::Filter(const std::wstring& text)
{
    // Typing on in the search popup while the view closes changes nothing.
    if (closing)
        return nullptr;
    const std::wstring wanted = ToUpper(text);
    MiniatureItem* match = nullptr;
    int matches = 0;
    for (MiniatureItem* item : items)
    {
        item->StartFromCurrent();
        const bool found = ToUpper(item->title).find(wanted) != std::wstring::npos;
        item->brightness.target = found ? 1.0 : 0.5;
        if (found)
        {
            ++matches;
            match = item;
        }
    }
    MiniatureItem* single = matches == 1 ? match : nullptr;
    Hover(single);
    RestartAnimation();
    return single;
}

void MiniatureWindow::OnSearchClosed()
{
    for (MiniatureItem* item : items)
    {
        item->StartFromCurrent();
        item->brightness.target = 1.0;
    }
    RestartAnimation();
}

void MiniatureWindow::RestartAnimation()
{
    if (!IsAnimating())
        lastTick = ViewTickCount();
    SetAnimating(true);
    animationProgress = 0;
}

void MiniatureWindow::OnIdle()
{
    if (!IsAnimating() || !window)
        return;
    if (!closing && !searchOpened && animationProgress < 0.5)
        ForceForeground(window);
    if (deactivated && !closing)
        CloseWith(nullptr);
    const DWORD now = ViewTickCount();
    if (now == lastTick)
        return;
    animationProgress += static_cast<double>(now - lastTick) / 300.0;
    if (animationProgress >= 1)
    {
        animationProgress = 1.1;
        SetAnimating(false);
        if (closing)
            FinalClose();
    }
    if (!finished)
        RepaintAll();
    lastTick = now;
}

FrameRequest MiniatureWindow::RequestFor(int monitor, const RECT& area) const
{
    FrameRequest request;
    request.background = background.get();
    request.monitor = monitor;
    request.area = area;
    request.progress = animationProgress;
    request.shadowWidth = CurrentShadow();
    request.hovered = hovered;
    request.dragMode = dragMode;
    request.dragPoint = dragPoint;
    request.showClasses = showClasses;
    return request;
}

void MiniatureWindow::OnPaint(HDC dc)
{
    PaintFrame(dc, backBuffer, items, RequestFor(0, workArea));
}

void MiniatureWindow::PaintInto(HWND target, KZWWindow& painter)
{
    if (!target)
        return;
    HDC dc = GetWindowDC(target);
    if (!dc)
        return;
    painter.OnPaint(dc);
    ReleaseDC(target, dc);
}

void MiniatureWindow::RepaintAll()
{
    PaintInto(window, *this);
    for (MiniatureSlaveWindow* slave : slaves)
        PaintInto(slave->window, *slave);
}
