// The restacking pass after shadows came into view or their windows came to the front.
#include "ShadowStacking.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "MainWindow.h"
#include "Seams.h"
#include "ShadowRecords.h"
#include "StackingPlan.h"
#include "State.h"

namespace {

// Records whose edges may stand out of place on the screen since the last pass.
bool g_outOfPlace[kShadowCapacity];
// The visible window right above each record's target when last looked at.
HWND g_windowAbove[kShadowCapacity];
// Records whose target the pass asked to rise: the move it reports is the pass's own.
bool g_raisedByPass[kShadowCapacity];
// The windows that the running pass raises, bottom first, and how far it got: requests
// to windows of other programs are only posted, and they carry them out in their own
// time, so the next window is raised once the one before stands above the window
// raised before it (or after kRaiseWaitMs, when its program does not answer).
std::vector<HWND> g_raises;
size_t g_nextRaise = 0;
// The raises from this one on may pass over the topmost windows (RaiseOnScreen): no
// window of another program that must rise in front of them follows, which cannot pass
// over the topmost windows itself and would stay behind them on the screen.
size_t g_firstOverTopmost = 0;
bool g_waitingForRaise = false;
DWORD g_raiseAskedAt = 0;

bool IsEdgeOf(const ShadowRecord& record, HWND window) {
    for (const ShadowEdge& edge : record.edges) {
        if (edge.window && edge.window == window)
            return true;
    }
    return false;
}

bool IsAnyEdge(HWND window) {
    for (const ShadowRecord& record : g_shadows) {
        if (record.target && IsEdgeOf(record, window))
            return true;
    }
    return false;
}

bool HasHiddenEdge(int index) {
    for (const ShadowEdge& edge : g_shadows[index].edges) {
        if (edge.window && !IsWindowVisible(edge.window))
            return true;
    }
    return false;
}

HWND VisibleWindowAbove(HWND target) {
    for (HWND w = GetWindow(target, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (IsWindowVisible(w) && !IsAnyEdge(w))
            return w;
    }
    return nullptr;
}

// The record's edges follow its target directly in the window order.
bool EdgesRightBehind(int index) {
    const ShadowRecord& record = g_shadows[index];
    int count = 0;
    for (const ShadowEdge& edge : record.edges)
        count += edge.window != nullptr;
    HWND w = record.target;
    for (int i = 0; i < count; ++i) {
        w = GetWindow(w, GW_HWNDNEXT);
        if (!w || !IsEdgeOf(record, w))
            return false;
    }
    return true;
}

void RequestPass() {
    if (g_state.mainWindow)
        SetTimer(g_state.mainWindow, kRestackTimer, kRestackDelayMs, nullptr);
}

// The order the screen should show, top first: the visible top-level windows with every
// owned window above its owner, each followed by its shadow's edges.
std::vector<HWND> WantedOrder() {
    std::vector<HWND> windows;  // top first, edges left out
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsWindowVisible(w) && !IsAnyEdge(w))
            windows.push_back(w);
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        HWND owner = GetWindow(windows[i], GW_OWNER);
        auto ownerAt = std::find(windows.begin(), windows.begin() + static_cast<std::ptrdiff_t>(i), owner);
        if (owner && ownerAt != windows.begin() + static_cast<std::ptrdiff_t>(i)) {
            HWND owned = windows[i];
            windows.erase(windows.begin() + static_cast<std::ptrdiff_t>(i));
            windows.insert(ownerAt, owned);
        }
    }
    std::vector<HWND> order;
    for (HWND w : windows) {
        order.push_back(w);
        int index = FindShadow(w);
        if (index < 0)
            continue;
        for (int edge : {EDGE_TOP, EDGE_LEFT, EDGE_RIGHT, EDGE_BOTTOM}) {
            HWND window = g_shadows[index].edges[edge].window;
            if (window && IsWindowVisible(window))
                order.push_back(window);
        }
    }
    return order;
}

bool IsOwnThreadWindow(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

bool IsTopmost(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

BOOL CALLBACK CollectBelowTopmost(HWND window, LPARAM lParam) {
    if (!IsTopmost(window))
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    return TRUE;
}

// The windows of this thread that are not topmost.
std::vector<HWND> OwnWindowsBelowTopmost() {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectBelowTopmost, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

BOOL CALLBACK CollectShownOwned(HWND window, LPARAM lParam) {
    auto* owned = reinterpret_cast<std::vector<HWND>*>(lParam);
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == owned->front())
        owned->push_back(window);
    return TRUE;
}

// The shown windows of this thread that a window owns let go of it while it rises, and
// take it back after. The screen raises a window only when no shown window stands in
// front of it in the window order, and the system keeps owned windows in front of their
// owner (the settings sheet's preview): the owner would stay behind its own shadow's
// edges, raised just before it. The windows it owns rise after it in the same pass.
class OwnedWindowsLetGo {
public:
    explicit OwnedWindowsLetGo(HWND owner) : owned_{owner} {
        EnumThreadWindows(GetCurrentThreadId(), CollectShownOwned, reinterpret_cast<LPARAM>(&owned_));
        for (size_t i = 1; i < owned_.size(); ++i)
            SetWindowLongPtrA(owned_[i], GWLP_HWNDPARENT, 0);
    }
    ~OwnedWindowsLetGo() {
        for (size_t i = 1; i < owned_.size(); ++i) {
            if (IsWindow(owned_[i]) && IsWindow(owned_[0]))
                SetWindowLongPtrA(owned_[i], GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owned_[0]));
        }
    }
    OwnedWindowsLetGo(const OwnedWindowsLetGo&) = delete;
    OwnedWindowsLetGo& operator=(const OwnedWindowsLetGo&) = delete;

private:
    std::vector<HWND> owned_;  // the owner first
};

// Windows of this thread that the running pass found below the topmost windows: a window
// that passes over them takes the windows it owns along, and the windows placed right
// behind one of those join them; all go back when the pass ends.
std::vector<HWND> g_belowTopmost;

// Raises a window to the top without waiting for a program that is slow to answer: a
// window of another thread is only asked to move. The screen raises a window only when
// it comes first among the shown windows, so a shown topmost window (the tooltip of a
// notification-area icon, say) keeps every raise off the screen. With overTopmost a
// window of this thread passes over the topmost windows for a moment, which raises it
// on the screen too, and then goes back under them, in front of every other window.
void RaiseOnScreen(HWND window, bool overTopmost) {
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (!IsOwnThreadWindow(window)) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, flags | SWP_ASYNCWINDOWPOS);
        return;
    }
    OwnedWindowsLetGo letGo(window);
    if (overTopmost && !IsTopmost(window)) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags);
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    } else {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, flags);
    }
}

// The first window stands above the second in the window order.
bool StandsAbove(HWND upper, HWND lower) {
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == upper)
            return true;
    }
    return false;
}

void FinishRaises() {
    KillTimer(g_state.mainWindow, kRaiseStepTimer);
    // Back below the topmost windows, bottom first, so that they keep their order.
    std::vector<HWND> back;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsTopmost(w) && std::find(g_belowTopmost.begin(), g_belowTopmost.end(), w) != g_belowTopmost.end())
            back.push_back(w);
    }
    for (auto w = back.rbegin(); w != back.rend(); ++w)
        SetWindowPos(*w, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    g_belowTopmost.clear();
    g_raises.clear();
    g_nextRaise = 0;
    g_waitingForRaise = false;
    for (int i = 0; i < kShadowCapacity; ++i) {
        if (g_shadows[i].target)
            g_windowAbove[i] = VisibleWindowAbove(g_shadows[i].target);
    }
}

// Raises the windows of the pass in turn, as far as it can without waiting.
void StepRaises() {
    while (g_nextRaise < g_raises.size()) {
        HWND window = g_raises[g_nextRaise];
        if (g_waitingForRaise) {
            HWND below = g_raises[g_nextRaise - 1];
            bool done = !IsWindow(window) || !IsWindow(below) || StandsAbove(window, below) ||
                        GetTickCount() - g_raiseAskedAt >= kRaiseWaitMs;
            if (!done) {
                SetTimer(g_state.mainWindow, kRaiseStepTimer, kRaiseStepMs, nullptr);
                return;
            }
            // A window that rises only after the pass went on reports its move as its own:
            // the next pass puts its edges and the windows over it right again.
            int late = IsWindow(window) && !StandsAbove(window, below) ? FindShadow(window) : -1;
            if (late >= 0)
                g_raisedByPass[late] = false;
            g_waitingForRaise = false;
            ++g_nextRaise;
            continue;
        }
        if (IsWindow(window)) {
            int index = FindShadow(window);
            if (index >= 0 && !IsOwnThreadWindow(window))
                g_raisedByPass[index] = true;
            RaiseOnScreen(window, g_nextRaise >= g_firstOverTopmost);
        }
        if (IsWindow(window) && !IsOwnThreadWindow(window) && g_nextRaise > 0) {
            g_waitingForRaise = true;
            g_raiseAskedAt = GetTickCount();
            continue;
        }
        ++g_nextRaise;
    }
    FinishRaises();
}

}  // namespace

void ContinueRaises() { StepRaises(); }

void StopRestacking() { FinishRaises(); }

void NoteEdgesShowing(int index) {
    if (!IsShadowIndex(index) || !HasHiddenEdge(index))
        return;
    g_outOfPlace[index] = true;
    RequestPass();
}

void NoteTargetRaised(int index, bool moved) {
    if (!IsShadowIndex(index) || !g_shadows[index].target)
        return;
    HWND above = VisibleWindowAbove(g_shadows[index].target);
    bool changed = above != g_windowAbove[index];
    g_windowAbove[index] = above;
    bool ownRaise = moved && g_raisedByPass[index];
    g_raisedByPass[index] = false;
    if (moved && (!changed || ownRaise))
        return;  // the pass's own raise of the target, or a move that kept its place
    g_outOfPlace[index] = true;
    RequestPass();
}

void ForgetEdgesShowing(int index) {
    if (!IsShadowIndex(index))
        return;
    g_outOfPlace[index] = false;
    g_windowAbove[index] = nullptr;
    g_raisedByPass[index] = false;
}

void RestackShadows() {
    KillTimer(g_state.mainWindow, kRestackTimer);
    if (!g_raises.empty()) {
        RequestPass();  // after the running one
        return;
    }
    // The order that Windows keeps: every record's edges right behind its target.
    std::vector<HWND> outOfPlace;
    for (int i = 0; i < kShadowCapacity; ++i) {
        if (!g_shadows[i].target)
            continue;
        if (!EdgesRightBehind(i))
            LayoutShadow(i, 0, 0, 0, 0);
        if (g_outOfPlace[i]) {
            for (const ShadowEdge& edge : g_shadows[i].edges) {
                if (edge.window && IsWindowVisible(edge.window))
                    outOfPlace.push_back(edge.window);
            }
        }
        g_outOfPlace[i] = false;
    }
    // Where the screen honours the window order, that is all.
    if (outOfPlace.empty() || !ScreenRaisesShownWindows())
        return;
    // Otherwise the edges shown or taken along since the last pass stand in front of
    // everything on the screen: raise them again in the wanted order, with the windows
    // that must stay in front of them, and leave every other window where it is.
    std::vector<HWND> order = WantedOrder();
    std::vector<StackedWindow> wanted;
    for (HWND w : order) {
        StackedWindow stacked{};
        GetWindowRect(w, &stacked.rect);
        stacked.outOfPlace = std::find(outOfPlace.begin(), outOfPlace.end(), w) != outOfPlace.end();
        wanted.push_back(stacked);
    }
    for (size_t i : PlanScreenRaises(wanted))
        g_raises.push_back(order[i]);
    g_firstOverTopmost = 0;
    for (size_t i = 0; i < g_raises.size(); ++i) {
        if (!IsOwnThreadWindow(g_raises[i]) && !IsTopmost(g_raises[i]))
            g_firstOverTopmost = i + 1;
    }
    g_belowTopmost = OwnWindowsBelowTopmost();
    g_nextRaise = 0;
    g_waitingForRaise = false;
    StepRaises();
}
