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
// time, so the next window is raised once the program of the one before has answered a
// message sent right after its request (RaiseAnswered), or after kRaiseWaitMs, when it
// does not answer.
std::vector<HWND> g_raises;
size_t g_nextRaise = 0;
// The raises from this one on may pass over the topmost windows (RaiseOnScreen): no
// window of another program that must rise in front of them follows, which cannot pass
// over the topmost windows itself and would stay behind them on the screen.
size_t g_firstOverTopmost = 0;
bool g_waitingForRaise = false;
// The answer that the running pass waits for, and the count of answers asked for.
ULONG_PTR g_awaitedAnswer = 0;
ULONG_PTR g_answersAsked = 0;
// A raise that the pass went on from before its program answered: when the answer comes
// after all, the window has just risen in front of the windows raised after it, and those
// rise once more in their order, so that it ends up below them again.
struct LateRaise {
    ULONG_PTR answer;
    HWND window;
    std::vector<HWND> above;  // bottom first
};
std::vector<LateRaise> g_lateRaises;
constexpr size_t kLateRaisesKept = 16;
// Windows to raise again after a late raise, bottom first, once the running pass ends.
std::vector<HWND> g_raisesAgain;
// Looks left after a pass at edges that Wine may put out of their place (FinishRaises).
constexpr int kChecksAfterPass = 4;
int g_checksAfterPass = 0;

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
        // The display server carries out the requests of each program in order, but
        // those of different programs in any order: the windows raised so far must stand
        // on the screen before this one rises over them. Reading a pixel back is a round
        // trip that waits for this program's requests; the program of the window before
        // sent its own before it answered (RaiseAnswered), and the server takes them in
        // on the way.
        HDC screen = GetDC(nullptr);
        if (screen) {
            GetPixel(screen, 0, 0);
            ReleaseDC(nullptr, screen);
        }
        // A window that already comes first in the window order does not move when asked
        // to rise, and so does not rise on the screen either (the edges of its shadow,
        // raised just before, may have been put back behind it since). The hidden main
        // window goes first: the screen ignores it, and the window passes over it.
        HWND main = g_state.mainWindow;
        if (main && !IsWindowVisible(main))
            SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, flags);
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

void StartRaises(std::vector<HWND> raises);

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
    if (!g_raisesAgain.empty()) {
        std::vector<HWND> again;
        again.swap(g_raisesAgain);
        StartRaises(again);
        return;
    }
    // Wine carries the raises out on the screen a moment later and then brings its
    // window order in line with what the screen shows: edges that lie over a raised
    // window come out in front of it in the window order (not on the screen), and the
    // next pass would take that order as the one wanted (and raise the window behind in
    // front of the one the user drags next). A few more looks while that goes on put
    // them right behind their targets again; they raise nothing of their own.
    g_checksAfterPass = kChecksAfterPass;
    RequestPass();
}

void CALLBACK RaiseAnswered(HWND, UINT, ULONG_PTR answer, LRESULT);


// Asks the program of a window for an answer to a message sent after the request to
// raise it: its program handles sent messages in the order they came, so the answer
// means that the window has risen. False when the message could not be sent.
bool AskForAnswer(HWND window) {
    ULONG_PTR answer = ++g_answersAsked;
    if (!SendMessageCallbackA(window, WM_NULL, 0, 0, RaiseAnswered, answer))
        return false;
    g_awaitedAnswer = answer;
    return true;
}

// Raises the windows of the pass in turn, as far as it can without waiting.
void StepRaises() {
    while (g_nextRaise < g_raises.size()) {
        if (g_waitingForRaise)
            return;  // RaiseAnswered or kRaiseStepTimer goes on
        HWND window = g_raises[g_nextRaise];
        if (IsWindow(window)) {
            bool ownWindow = IsOwnThreadWindow(window);
            int index = FindShadow(window);
            if (index >= 0 && !ownWindow)
                g_raisedByPass[index] = true;
            RaiseOnScreen(window, g_nextRaise >= g_firstOverTopmost);
            if (!ownWindow && AskForAnswer(window)) {
                g_waitingForRaise = true;
                SetTimer(g_state.mainWindow, kRaiseStepTimer, kRaiseWaitMs, nullptr);
                return;
            }
        }
        ++g_nextRaise;
    }
    FinishRaises();
}

void StartRaises(std::vector<HWND> raises) {
    g_raises = std::move(raises);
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

void CALLBACK RaiseAnswered(HWND, UINT, ULONG_PTR answer, LRESULT) {
    if (g_waitingForRaise && answer == g_awaitedAnswer) {
        KillTimer(g_state.mainWindow, kRaiseStepTimer);
        g_waitingForRaise = false;
        ++g_nextRaise;
        StepRaises();
        return;
    }
    auto late = std::find_if(g_lateRaises.begin(), g_lateRaises.end(),
                             [answer](const LateRaise& raise) { return raise.answer == answer; });
    if (late == g_lateRaises.end())
        return;
    std::vector<HWND> above = std::move(late->above);
    g_lateRaises.erase(late);
    for (HWND w : above) {
        if (IsWindow(w) && IsWindowVisible(w))
            g_raisesAgain.push_back(w);
    }
    if (g_raises.empty() && !g_raisesAgain.empty()) {
        std::vector<HWND> again;
        again.swap(g_raisesAgain);
        StartRaises(again);
    }
}

// The program of the awaited window did not answer in time: the pass goes on without
// it, and raises the windows after it once more should it rise after all.
void GoOnWithoutAnswer() {
    KillTimer(g_state.mainWindow, kRaiseStepTimer);
    if (!g_waitingForRaise)
        return;
    g_lateRaises.erase(std::remove_if(g_lateRaises.begin(), g_lateRaises.end(),
                                      [](const LateRaise& raise) { return !IsWindow(raise.window); }),
                       g_lateRaises.end());
    if (g_lateRaises.size() >= kLateRaisesKept)
        g_lateRaises.erase(g_lateRaises.begin());
    LateRaise late{g_awaitedAnswer, g_raises[g_nextRaise], {}};
    late.above.assign(g_raises.begin() + static_cast<std::ptrdiff_t>(g_nextRaise) + 1, g_raises.end());
    g_lateRaises.push_back(std::move(late));
    g_waitingForRaise = false;
    ++g_nextRaise;
    StepRaises();
}

}  // namespace

void ContinueRaises() { GoOnWithoutAnswer(); }

void StopRestacking() {
    // Once a window of another program was asked to rise, the windows above it in the
    // pass must rise after it, or it would stay in front of them: the pass goes on
    // without the edges that are gone.
    size_t asked = std::min(g_nextRaise + (g_waitingForRaise ? 1 : 0), g_raises.size());
    bool askedOtherProgram = std::any_of(g_raises.begin(), g_raises.begin() + static_cast<std::ptrdiff_t>(asked),
                                         [](HWND w) { return IsWindow(w) && !IsOwnThreadWindow(w); });
    if (!askedOtherProgram)
        FinishRaises();
}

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
    if (outOfPlace.empty() || !ScreenRaisesShownWindows()) {
        if (g_checksAfterPass > 0) {
            --g_checksAfterPass;
            RequestPass();
        }
        return;
    }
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
    std::vector<HWND> raises;
    for (size_t i : PlanScreenRaises(wanted))
        raises.push_back(order[i]);
    StartRaises(raises);
}
