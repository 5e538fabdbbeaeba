// The decisions of automatic hiding: which slide the pointer asks for, and how a request is
// carried out (at once, or after the reveal delay on the one-shot timer).
#pragma once

#include <windows.h>

namespace tolvane {

struct EdgeSituation {
    bool automaticHide = false;
    bool pointerOutside = true;  // the pointer is outside the dock window's row
    bool hidden = false;
    bool inHotspot = false;
    DWORD state = 0;             // the animation state word
};

// The bit to request (16 reveal, 32 hide) or 0 for nothing. A bit already running is never
// asked for again.
DWORD EdgeRequest(const EdgeSituation& situation);

struct StateRequestPlan {
    bool killRevealTimer = false;
    bool startRevealTimer = false;
    bool setState = false;
};

// A reveal with a delay above 30 ms waits on the reveal timer (started only once); any other
// request first cancels a pending reveal and then sets its bits.
StateRequestPlan PlanStateRequest(DWORD bits, int autoHideDelay, bool revealTimerRunning);

}  // namespace tolvane
