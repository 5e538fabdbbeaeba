// The plan of a restacking pass (StackingPlan.h).
#include "StackingPlan.h"

namespace {
bool Overlap(const RECT& a, const RECT& b) {
    RECT both;
    // Rectangles that only touch, such as right 10 against left 10, do not overlap.
    return IntersectRect(&both, &a, &b) != FALSE;
}
}  // namespace

std::vector<size_t> PlanScreenRaises(const std::vector<StackedWindow>& wanted) {
    std::vector<size_t> raised;
    // Goes from the bottom up, so that raised already holds every joined window below i, including
    // those that joined only through an overlap.
    for (size_t i = wanted.size(); i-- > 0;) {
        bool joins = wanted[i].outOfPlace;
        for (size_t j = 0; !joins && j < raised.size(); ++j)
            joins = Overlap(wanted[i].rect, wanted[raised[j]].rect);
        if (joins)
            raised.push_back(i);
    }
    return raised;
}
