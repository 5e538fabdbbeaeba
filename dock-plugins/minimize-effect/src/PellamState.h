// One running minimize animation: what EffectCreate hands to the host as its handle.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace Gdiplus {
class Image;
}

namespace pellam {

struct PellamState {
    Gdiplus::Image* snapshot;  // borrowed: the host keeps it alive until EffectDestroy
    int steps;                 // frames of one animation
    int step;                  // index of the next frame
    RECT start;                // the window's screen rectangle at creation
    // The snapshot converted to 32-bit ARGB, for snapshots in another format.
    std::vector<uint32_t> converted;
};

inline constexpr int kAnimationSteps = 8;

}  // namespace pellam
