// Keeping the window's item indices in step with the row.
#include "engine/DockWindowIndices.h"

#include <initializer_list>

namespace tolvane {

namespace {
void Shift(int& value, int index, int delta)
{
    if (value < 0)
        return;
    if (delta > 0) {
        if (value >= index)
            value += delta;
    } else if (value == index) {
        value = -1;
    } else if (value > index) {
        value += delta;
    }
}
}  // namespace

void DockWindowIndices::OnRowChanged(int index, int delta)
{
    for (int* value : {&minimizedIndex, &dropHoverIndex, &pressedIndex, &rightPressedIndex})
        Shift(*value, index, delta);
}

}  // namespace tolvane
