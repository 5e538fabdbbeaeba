// What the effect window reads of the two parties of a minimize effect: the item the window
// is minimized into, and the dock that owns the effect window. The minimized-window item and
// the dock window implement them.
#pragma once

#include <windows.h>

namespace Gdiplus {
class Image;
}

namespace tolvane {

class EffectItem {
public:
    virtual ~EffectItem() = default;
    // The real window being minimized and the picture taken of it before.
    virtual HWND EffectWindow() = 0;
    virtual Gdiplus::Image* EffectSnapshot() = 0;
    // Where the item stands on the screen now: x, y, width, height.
    virtual void EffectTarget(int target[4]) = 0;
    // Hides the real window (it stays minimized into the dock).
    virtual void HideWindow() = 0;
};

class EffectDock {
public:
    virtual ~EffectDock() = default;
    virtual HWND EffectOwnerWindow() = 0;
    // The dock's position (0..11); plug-ins get the edge, position / 3.
    virtual int EffectPosition() = 0;
    // A new effect clears the window the dock would bring forward.
    virtual void ClearWindowToActivate() = 0;
    // Called on the effect thread when an effect has ended: the dock repaints on its next tick.
    virtual void EffectEnded() = 0;
};

} // namespace tolvane
