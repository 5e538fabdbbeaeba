// The restacking pass after shadows came into view.
#include "ShadowStacking.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "MainWindow.h"
#include "ShadowRecords.h"
#include "State.h"

namespace {

// Records whose edges came into view since the last restacking pass.
bool g_shownSinceRestack[kShadowCapacity];

bool HasHiddenEdge(int index) {
    for (const ShadowEdge& edge : g_shadows[index].edges) {
        if (edge.window && !IsWindowVisible(edge.window))
            return true;
    }
    return false;
}

// The order the screen should show, top first: the visible top-level windows with every
// owned window above its owner, each followed by its shadow's edges.
std::vector<HWND> WantedOrder() {
    std::vector<HWND> edges;
    for (const ShadowRecord& record : g_shadows) {
        for (const ShadowEdge& edge : record.edges) {
            if (record.target && edge.window)
                edges.push_back(edge.window);
        }
    }
    std::vector<HWND> windows;  // top first, edges left out
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsWindowVisible(w) && std::find(edges.begin(), edges.end(), w) == edges.end())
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

}  // namespace

void NoteEdgesShowing(int index) {
    if (!IsShadowIndex(index) || !HasHiddenEdge(index))
        return;
    g_shownSinceRestack[index] = true;
    if (g_state.mainWindow)
        SetTimer(g_state.mainWindow, kRestackTimer, kRestackDelayMs, nullptr);
}

void ForgetEdgesShowing(int index) {
    if (IsShadowIndex(index))
        g_shownSinceRestack[index] = false;
}

void RestackShadows() {
    KillTimer(g_state.mainWindow, kRestackTimer);
    // The order that Windows keeps: every record's edges right behind its target.
    std::vector<HWND> shownEdges;
    for (int i = 0; i < kShadowCapacity; ++i) {
        if (!g_shadows[i].target)
            continue;
        LayoutShadow(i, 0, 0, 0, 0);
        if (g_shownSinceRestack[i]) {
            for (const ShadowEdge& edge : g_shadows[i].edges) {
                if (edge.window)
                    shownEdges.push_back(edge.window);
            }
        }
        g_shownSinceRestack[i] = false;
    }
    if (shownEdges.empty())
        return;
    // The order that the screen shows can differ: Wine on X stacks a window that is
    // shown above all others and moves windows on the screen only when they come to the
    // very top, so newly shown edges cover the windows in front of their target. Raising
    // each window from the lowest newly shown edge upwards, bottom first, in the order
    // wanted, brings the screen in line with it.
    std::vector<HWND> order = WantedOrder();
    size_t lowest = order.size();
    for (size_t i = order.size(); i-- > 0;) {
        if (std::find(shownEdges.begin(), shownEdges.end(), order[i]) != shownEdges.end()) {
            lowest = i;
            break;
        }
    }
    if (lowest == order.size())
        return;  // the edges shown meanwhile went out of view again
    for (size_t i = lowest + 1; i-- > 0;) {
        if (IsHungAppWindow(order[i]))
            continue;  // a program that does not answer is not waited for
        SetWindowPos(order[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

