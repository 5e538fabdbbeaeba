// The system's answers for the main dialog's screen readings.
#include "ScreenState.h"

#include "WindowUtils.h"

// Fills the struct with functions that ask Windows anew on each call, so the caller reads the
// state of that moment.
ScreenState ScreenState::System()
{
    ScreenState state;
    state.cursorPos = [] {
        // Zeroed, so a failed GetCursorPos answers (0, 0).
        POINT point = {};
        GetCursorPos(&point);
        return point;
    };
    state.desktopRect = [] {
        RECT rect = {};
        GetWindowRect(GetDesktopWindow(), &rect);
        return rect;
    };
    state.foreground = [] { return GetForegroundWindow(); };
    state.isFullScreen = [] { return IsFullScreenForeground(); };
    state.isInputDesktop = [] { return IsInputDesktop(); };
    return state;
}
