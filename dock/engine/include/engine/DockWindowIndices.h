// The item indices the dock window holds across messages (the item growing in beside the
// minimize effect, the item under a drag, the left- and right-pressed items). They follow
// every insert and removal of the row, so a later message never acts on a neighbour.
#pragma once

namespace tolvane {

struct DockWindowIndices {
    int minimizedIndex = -1;
    int dropHoverIndex = -1;
    int pressedIndex = -1;
    int rightPressedIndex = -1;

    // The row changed at index: delta +1 for an insert, -1 for a removal. An index whose item
    // went becomes -1.
    void OnRowChanged(int index, int delta);

    static bool IsValid(int index, int count) { return index >= 0 && index < count; }
};

}  // namespace tolvane
