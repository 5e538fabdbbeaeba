// WindowCore: what every window object of the kit shares, whatever its base wrapper:
// the one window procedure and dialog procedure, how a window finds its object, the
// current message, subclassing, and the end of a window's life.
//
// A window finds its object through a window property, never through GWLP_USERDATA or
// DWLP_USER (the dock keeps its own state there). The object is bound to the window on
// the first message the window receives while its creation is under way on this thread.
// After WM_NCDESTROY the object lets go of the window and OnFinalMessage runs, once the
// outermost message of that window has returned (so a handler may destroy its own
// window and an OnFinalMessage may delete the object).
#pragma once

#include <windows.h>

namespace kit {

class WindowCore
{
public:
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;

    // The message being handled, or null outside a message.
    const MSG* GetCurrentMessage() const noexcept { return m_currentMessage; }

    // The procedures of kit windows and dialogs.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The object bound to a window, or null.
    static WindowCore* FromHandle(HWND window) noexcept;

protected:
    WindowCore() = default;
    ~WindowCore() = default;

    // The object's handle member, its message map and its final-message hook.
    virtual HWND& BoundHandle() noexcept = 0;
    virtual BOOL RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    virtual void FinalMessage(HWND window) = 0;

    // Marks this object as the one the next window created on this thread belongs to.
    void BeginCreate() noexcept;
    void EndCreate() noexcept;

    // Binds an existing window and routes its messages through the kit's procedure.
    BOOL Subclass(HWND window) noexcept;
    // Gives the window its former procedure back; with force also when another
    // procedure has been put over the kit's own since.
    HWND Unsubclass(BOOL force) noexcept;
    // Lets go of a window that outlives its object.
    void Unbind() noexcept;

    // The procedure under the kit's own: DefWindowProc for kit windows, the former
    // procedure for subclassed ones.
    LRESULT CallSuper(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    // Sends a control's notification back to it as an OCM_ message.
    LRESULT ReflectNotifications(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) noexcept;
    static BOOL DefaultReflectionHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT& result) noexcept;

    WNDPROC m_pfnSuperWindowProc = ::DefWindowProcW;

private:
    static WindowCore* Bind(HWND window) noexcept;
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool dialog) noexcept;

    const MSG* m_currentMessage = nullptr;
    bool m_destroyed = false;
};

} // namespace kit
