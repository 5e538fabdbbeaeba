// The rectangle arithmetic of the default minimize effect: fitting the target to the
// window's aspect and stepping between two rectangles. Integer pixels, products before
// divisions, divisions truncating toward zero.
#pragma once

#include <windows.h>

namespace pellam {

// The rectangle with the aspect of `aspect`, its longer side equal to the longer side of
// `target`, centred on `target`. Sizes are taken by absolute value.
RECT FitRectToAspect(const RECT& aspect, const RECT& target);

// start + (end - start) * step / steps, for each of the four sides.
RECT InterpolateRect(const RECT& start, const RECT& end, int step, int steps);

// (steps - step / 3) * 255 / steps, the constant alpha of a frame.
int FrameAlpha(int step, int steps);

}  // namespace pellam
