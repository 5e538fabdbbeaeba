// The nesting count of calls into a docklet and its deferred unload.
#include "engine/DockletNesting.h"

namespace tolvane {

void DockletNesting::Leave()
{
    if (depth > 0)
        --depth;
    if (depth == 0 && pending) {
        std::function<void()> finish = std::move(pending);
        pending = nullptr;
        finish();
    }
}

void DockletNesting::Unload(std::function<void()> finish)
{
    if (depth == 0) {
        finish();
        return;
    }
    if (!pending) {
        pending = std::move(finish);
        return;
    }
    pending = [earlier = std::move(pending), later = std::move(finish)] {
        earlier();
        later();
    };
}

} // namespace tolvane
