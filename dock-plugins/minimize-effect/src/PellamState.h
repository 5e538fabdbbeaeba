// One running minimize animation: what EffectCreate hands to the host as its handle.
#pragma once

#include <windows.h>

#include "PellamPixels.h"

namespace Gdiplus {
class Image;
}

namespace pellam {

struct PellamState {
    Gdiplus::Image* snapshot;  // borrowed: the host keeps it alive until EffectDestroy
    int steps;                 // frames of one animation
    int step;                  // index of the next frame
    RECT start;                // the window's screen rectangle at creation
    // The snapshot's pixels, read at the first step and scaled by every step.
    bool pixelsRead = false;
    Pixels pixels;
};

inline constexpr int kAnimationSteps = 8;

}  // namespace pellam
