// Rectangle arithmetic of the default minimize effect (see PellamGeometry.h).
#include "PellamGeometry.h"

#include <cstdlib>

namespace pellam {
namespace {

// The longer of two sides, or 1 when both are 0 so that it can divide.
long long LongerSideOrOne(long long a, long long b) {
    const long long longer = a > b ? a : b;
    return longer == 0 ? 1 : longer;
}

// Moves one side along its way. The difference is widened first so that neither it nor the product
// overflows a LONG; from 100 to 500, step 1 of 8 gives 100 + 400 * 1 / 8 = 150.
LONG Step(LONG from, LONG to, int step, int steps) {
    if (steps == 0)
        return from;
    return static_cast<LONG>(from + (static_cast<long long>(to) - from) * step / steps);
}

}  // namespace

RECT FitRectToAspect(const RECT& aspect, const RECT& target) {
    const long long c = std::llabs(static_cast<long long>(aspect.right) - aspect.left);
    const long long d = std::llabs(static_cast<long long>(aspect.bottom) - aspect.top);
    const long long e = LongerSideOrOne(c, d);
    const long long l = std::llabs(static_cast<long long>(target.right) - target.left);
    const long long m = std::llabs(static_cast<long long>(target.bottom) - target.top);
    const long long o = LongerSideOrOne(l, m);
    // For an 800 x 600 window and a 48 x 48 target, o is 48 and e is 800: the width is 800 * 48 /
    // 800 = 48, the height 600 * 48 / 800 = 36.
    const long long width = c * o / e;
    const long long height = d * o / e;

    RECT fitted = target;
    // Right and bottom are derived from left and top, so halving odd sizes shifts the position but
    // never changes the size.
    fitted.left = static_cast<LONG>(target.left + l / 2 - width / 2);
    fitted.right = static_cast<LONG>(fitted.left + width);
    fitted.top = static_cast<LONG>(target.top + m / 2 - height / 2);
    fitted.bottom = static_cast<LONG>(fitted.top + height);
    return fitted;
}

RECT InterpolateRect(const RECT& start, const RECT& end, int step, int steps) {
    return RECT{Step(start.left, end.left, step, steps), Step(start.top, end.top, step, steps),
                Step(start.right, end.right, step, steps), Step(start.bottom, end.bottom, step, steps)};
}

int FrameAlpha(int step, int steps) {
    if (steps == 0)
        return 255;
    // step / 3 is a whole number, so alpha holds for three steps: step 3 gives 7 * 255 / 8 = 223.
    return (steps - step / 3) * 255 / steps;
}

}  // namespace pellam
