// Whether a held left press still reaches the dock window. The system reports the moves and the
// release of a press to the window that holds the capture; under Wine on an X display without a
// virtual desktop, the dock's first activation during a press re-maps its X window, and from
// then on nothing of the pointer off the dock comes in, neither the moves nor the release: the
// pressed item would stay pressed, or stuck to the pointer, for good. Polled with the mouse
// poll while a press is held, the watch says when the release went by unreported (the button
// is up) or when the pointer has gone where the dock hears nothing of it (it stays away from
// where the last input put it). Only a press that the button really holds is watched.
#pragma once

#include <windows.h>

namespace tolvane {

class PressWatch {
public:
    enum class Verdict { Held, Released, Lost };

    // Polls in a row that make a verdict: a release or a move still in the queue when one poll
    // runs is handled before the next, and a pointer moving in a burst reaches the dock again
    // within a few polls.
    static constexpr int kReleasedPolls = 2;
    static constexpr int kLostPolls = 8;

    // At the press: watched only when the button is down as the press is handled.
    void Start(bool buttonDown);
    void Stop();
    bool Watching() const { return watching; }

    // One poll while the press is held: the button's state now, where the pointer is now and
    // where the last input put it.
    Verdict Poll(bool buttonDown, POINT pointer, POINT inputPoint);

private:
    bool watching = false;
    int releasedPolls = 0;
    int lostPolls = 0;
};

} // namespace tolvane
