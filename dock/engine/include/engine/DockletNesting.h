// How deep the dock is inside a docklet's code: its entry points and, for the first kind,
// its window procedure. A docklet may send itself messages or run a modal loop (a settings
// dialog, a menu) during which the dock handles its own messages, so calls re-enter; an
// unload asked for while any of these calls is still inside the docklet is deferred until
// the outermost call has returned, so that the library is never freed under running
// docklet code.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace tolvane {

class DockletNesting {
public:
    void Enter() { ++depth; }
    // Leaves one call; when it was the outermost one, a deferred unload runs now.
    void Leave();
    bool IsInside() const { return depth > 0; }
    int Depth() const { return depth; }
    // Runs the unload now when no call is inside the docklet, otherwise once the outermost
    // call returns. Deferred unloads run in the order asked: each holds what it took from its
    // item (a library handle among it), so none may be dropped.
    void Unload(std::function<void()> finish);
    bool IsUnloadPending() const { return static_cast<bool>(pending); }

private:
    int depth = 0;
    std::function<void()> pending;
};

// Counts one call into a docklet for as long as it runs. It holds the count itself: the
// item that made the call may be deleted before the call returns.
class DockletCall {
public:
    explicit DockletCall(std::shared_ptr<DockletNesting> nesting) : nesting(std::move(nesting))
    {
        if (this->nesting)
            this->nesting->Enter();
    }
    ~DockletCall()
    {
        if (nesting)
            nesting->Leave();
    }
    DockletCall(const DockletCall&) = delete;
    DockletCall& operator=(const DockletCall&) = delete;

private:
    std::shared_ptr<DockletNesting> nesting;
};

} // namespace tolvane
