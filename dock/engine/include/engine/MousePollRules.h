// How often the dock window polls the pointer. The poll sees the pointer come onto the dock,
// leave it and reach the screen-edge hotspot (under Wine without a virtual desktop no message
// tells the dock the pointer left). While the pointer is far from the dock and its screen
// edge and nothing on the dock moves or waits, nothing can change until the pointer comes
// near: the poll then runs slowly, so that a dock at rest does not wake fifty times a second.
// Plain values in, so it is tested without a window.
#pragma once

#include <windows.h>

namespace tolvane {

constexpr UINT kMousePollMs = 20;
constexpr UINT kRestingMousePollMs = 200;
// How far around the dock window and from its screen edge the pointer counts as near: well
// beyond what a hand moves in one slow poll towards the dock.
constexpr int kNearDockPixels = 160;

struct MousePollSituation {
    bool busy = false;          // state bits, hover, a press, a drag, a shown label or a pending timer
    bool automaticHide = false; // a hidden dock comes back from the edge: always watched closely
    int position = 4;           // the dock's edge: 0-2 top, 3-5 bottom, 6-8 left, 9-11 right
    RECT screen{};
    RECT dock{};                // the dock window on the screen
    POINT pointer{};            // on the screen
};

// The poll's period for the situation: kMousePollMs unless the dock rests with the pointer far away.
UINT MousePollPeriod(const MousePollSituation& situation);

}  // namespace tolvane
