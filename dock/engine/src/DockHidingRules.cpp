// Automatic hiding decisions.
#include "engine/DockHidingRules.h"

namespace tolvane {

namespace {
constexpr DWORD kReveal = 16;
constexpr DWORD kHide = 32;

// Gives the bit only if the state does not have it yet; 0 means nothing to ask for.
DWORD Ask(DWORD bit, DWORD state) { return (state & bit) ? 0 : bit; }
}  // namespace

DWORD EdgeRequest(const EdgeSituation& s)
{
    if (!s.automaticHide)
        return s.hidden ? Ask(kReveal, s.state) : 0;
    if (!s.pointerOutside)
        return 0;
    if (s.hidden)
        return s.inHotspot ? Ask(kReveal, s.state) : 0;
    if (s.inHotspot || (s.state & kHide))
        return 0;
    return Ask(kHide, s.state);
}

StateRequestPlan PlanStateRequest(DWORD bits, int autoHideDelay, bool revealTimerRunning)
{
    StateRequestPlan plan;
    if (bits == kReveal) {
        // A delay over 30 reveals through the timer, and one already running is not restarted; 30
        // or less acts at once.
        if (autoHideDelay > 30)
            plan.startRevealTimer = !revealTimerRunning;
        else
            plan.setState = true;
        return plan;
    }
    // Any other request cancels a reveal still waiting.
    plan.killRevealTimer = revealTimerRunning;
    plan.setState = true;
    return plan;
}

}  // namespace tolvane
