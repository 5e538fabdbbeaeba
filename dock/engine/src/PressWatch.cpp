/*
 * Counts successive polls that contradict a watched press, either a button that reads up or a
 * pointer away from the input point, and reports Released before Lost when both counts reach their
 * limits.
 */
#include "engine/PressWatch.h"

namespace tolvane {

void PressWatch::Start(bool buttonDown)
{
    watching = buttonDown;
    releasedPolls = 0;
    lostPolls = 0;
}

void PressWatch::Stop() { Start(false); }

PressWatch::Verdict PressWatch::Poll(bool buttonDown, POINT pointer, POINT inputPoint)
{
    if (!watching)
        return Verdict::Held;
    releasedPolls = buttonDown ? 0 : releasedPolls + 1;
    const bool away = pointer.x != inputPoint.x || pointer.y != inputPoint.y;
    lostPolls = away ? lostPolls + 1 : 0;
    if (releasedPolls >= kReleasedPolls)
        return Verdict::Released;
    if (lostPolls >= kLostPolls)
        return Verdict::Lost;
    return Verdict::Held;
}

} // namespace tolvane
