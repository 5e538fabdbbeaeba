// How deep the dock is inside a first-kind docklet's message handling. A docklet may send
// itself messages or run a modal loop, so its window procedure re-enters; an unload asked
// for while any of these calls is still inside the docklet is deferred until the outermost
// call has returned, so that the library is never freed under running docklet code.
#pragma once

#include <functional>

namespace tolvane {

class DockletNesting {
public:
    void Enter() { ++depth; }
    // Leaves one call; when it was the outermost one, a deferred unload runs now.
    void Leave();
    bool IsInside() const { return depth > 0; }
    int Depth() const { return depth; }
    // Runs the unload now when no call is inside the docklet, otherwise once the outermost
    // call returns. Only the first deferred unload is kept.
    void Unload(std::function<void()> finish);
    bool IsUnloadPending() const { return static_cast<bool>(pending); }

private:
    int depth = 0;
    std::function<void()> pending;
};

} // namespace tolvane
