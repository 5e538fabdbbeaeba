// WindowCore: binding objects to windows, dispatching messages to their maps and
// ending a window's life safely.
#include "kit/WindowCore.h"

namespace kit {

namespace {

// Ties C++ objects to window handles and runs the messages of those windows through the objects'
// message maps. The link is a window property holding the object pointer: BeginCreate leaves the
// object in a thread-local slot, and the first message of the new window moves it from there into
// the property; Subclass sets the property directly. WindowProc and DialogProc both look the
// object up and pass on to Dispatch, which falls back to the former procedure or to the dialog
// manager. After WM_NCDESTROY the link is undone and FinalMessage is called, which may delete the
// object.
constexpr wchar_t kObjectProperty[] = L"KitWindowObject";

// The object whose window is being created on this thread, until its first message.
thread_local WindowCore* t_creating = nullptr;

// Messages whose dialog-procedure answer is the result itself, not a flag.
bool AnswersDirectly(UINT message) noexcept
{
    switch (message) {
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowCore* WindowCore::FromHandle(HWND window) noexcept
{
    return window ? static_cast<WindowCore*>(GetPropW(window, kObjectProperty)) : nullptr;
}

// The property is looked up first, so a window already bound does not use up the waiting object.
// The slot is emptied before the message is dispatched; otherwise a child window created by that
// first handler would be bound to the same object. The handle is stored here as well, since
// handlers run before CreateWindowExW has returned it.
WindowCore* WindowCore::Bind(HWND window) noexcept
{
    WindowCore* core = FromHandle(window);
    if (!core && t_creating) {
        core = t_creating;
        t_creating = nullptr;
        if (!SetPropW(window, kObjectProperty, core)) {
            return nullptr;
        }
        core->BoundHandle() = window;
    }
    return core;
}

LRESULT CALLBACK WindowCore::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowCore* core = Bind(window);
    if (!core) {
        // A kit window whose object is gone.
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return core->Dispatch(window, message, wParam, lParam, false);
}

INT_PTR CALLBACK WindowCore::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowCore* core = Bind(window);
    if (!core) {
        return FALSE;
    }
    return core->Dispatch(window, message, wParam, lParam, true);
}

LRESULT WindowCore::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool dialog) noexcept
{
    MSG current = {window, message, wParam, lParam, 0, {0, 0}};
    // Handlers can cause further messages to the same object, so the previous pointer is kept and
    // put back. It is null when no handler of this object is running further up the stack.
    const MSG* outer = m_currentMessage;
    m_currentMessage = &current;
    LRESULT result = 0;
    BOOL handled = FALSE;
    try {
        handled = RouteMessage(window, message, wParam, lParam, result);
    } catch (...) {
        // A failed handler counts as none: the default handling runs instead.
        handled = FALSE;
        result = 0;
    }
    m_currentMessage = outer;

    LRESULT answer;
    if (dialog) {
        if (!handled) {
            answer = FALSE;
        } else if (AnswersDirectly(message)) {
            // The value itself goes back to the caller, for example the brush handle for
            // WM_CTLCOLOREDIT.
            answer = result;
        } else {
            if (message != WM_NCDESTROY) {
                // A dialog procedure returns only a flag for other messages; the real result
                // travels in DWLP_MSGRESULT.
                SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
            }
            answer = TRUE;
        }
    } else {
        answer = handled ? result : CallWindowProcW(m_pfnSuperWindowProc, window, message, wParam, lParam);
    }

    if (message == WM_NCDESTROY) {
        // The former procedure is put back only while WindowProc is still the top one. If someone
        // subclassed the window later, writing here would cut that procedure out of the chain.
        if (!dialog && m_pfnSuperWindowProc != ::DefWindowProcW &&
            GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowProc)) {
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
        }
        m_destroyed = true;
    }
    // When a handler destroys its own window, WM_NCDESTROY arrives nested inside that handler and
    // outer is not null. The flag then stays set, and the outer Dispatch does the clean-up once
    // its handler has returned.
    if (m_destroyed && !outer) {
        m_destroyed = false;
        RemovePropW(window, kObjectProperty);
        BoundHandle() = nullptr;
        m_pfnSuperWindowProc = ::DefWindowProcW;
        try {
            // May delete this object: nothing below touches it.
            FinalMessage(window);
        } catch (...) {
        }
    }
    return answer;
}

void WindowCore::BeginCreate() noexcept
{
    t_creating = this;
}

// Empties the slot if no message of the new window took the object, as when creation fails early.
// The comparison leaves another object's pending creation alone.
void WindowCore::EndCreate() noexcept
{
    if (t_creating == this) {
        t_creating = nullptr;
    }
}

// Refuses a null window, an object that already has a window and a window that already has an
// object. The property is set before the procedure is swapped, because WindowProc needs it to find
// the object from its first message on.
BOOL WindowCore::Subclass(HWND window) noexcept
{
    if (!window || BoundHandle() || FromHandle(window)) {
        return FALSE;
    }
    if (!SetPropW(window, kObjectProperty, this)) {
        return FALSE;
    }
    // SetWindowLongPtrW can return 0 for success too, so the error code is cleared first and then
    // tells the two apart.
    SetLastError(0);
    LONG_PTR former = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    if (former == 0 && GetLastError() != 0) {
        RemovePropW(window, kObjectProperty);
        return FALSE;
    }
    m_pfnSuperWindowProc = reinterpret_cast<WNDPROC>(former);
    BoundHandle() = window;
    return TRUE;
}

// Returns the released window, or null if nothing was bound or another procedure sits on top and
// force is not set. With force the property and the handle are dropped in that case too, but the
// top procedure stays in place.
HWND WindowCore::Unsubclass(BOOL force) noexcept
{
    HWND window = BoundHandle();
    if (!window) {
        return nullptr;
    }
    bool ours = GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowProc);
    if (!ours && !force) {
        return nullptr;
    }
    if (ours) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
    }
    RemovePropW(window, kObjectProperty);
    m_pfnSuperWindowProc = ::DefWindowProcW;
    BoundHandle() = nullptr;
    return window;
}

// Does nothing when the window is gone or its property names another object. A super procedure
// other than DefWindowProcW means there is one to restore; otherwise dropping the property and the
// handle is enough.
void WindowCore::Unbind() noexcept
{
    HWND window = BoundHandle();
    if (!window || !IsWindow(window) || FromHandle(window) != this) {
        return;
    }
    if (m_pfnSuperWindowProc != ::DefWindowProcW) {
        Unsubclass(TRUE);
    } else {
        RemovePropW(window, kObjectProperty);
        BoundHandle() = nullptr;
    }
}

LRESULT WindowCore::CallSuper(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    return CallWindowProcW(m_pfnSuperWindowProc, BoundHandle(), message, wParam, lParam);
}

namespace {

// A parent sends a notification back to its control at this offset from the original message.
constexpr UINT kReflectionBase = WM_USER + 0x1c00;

bool IsReflectable(UINT message) noexcept
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

} // namespace

// Finds the control that a notification is about and sends the message back to it, moved up by
// kReflectionBase: WM_COMMAND, 0x0111, arrives as 0x2111. The control's answer becomes the result.
LRESULT WindowCore::ReflectNotifications(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) noexcept
{
    HWND child = nullptr;
    switch (message) {
    case WM_COMMAND:
        child = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<LPNMHDR>(lParam)->hwndFrom;
        break;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) {
            child = reinterpret_cast<HWND>(lParam);
        } else {
            child = GetDlgItem(BoundHandle(), HIWORD(wParam));
        }
        break;
    case WM_DRAWITEM:
        // A wParam of zero means a menu item, which has no control to reflect to.
        if (wParam) {
            child = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem;
        }
        break;
    case WM_MEASUREITEM:
        if (wParam) {
            // This structure carries the control's id but no window handle, so the child is looked
            // up.
            child = GetDlgItem(BoundHandle(), static_cast<int>(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID));
        }
        break;
    case WM_COMPAREITEM:
        if (wParam) {
            child = reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem;
        }
        break;
    case WM_DELETEITEM:
        if (wParam) {
            child = reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem;
        }
        break;
    default:
        // The remaining reflectable messages name the control in lParam.
        if (IsReflectable(message)) {
            child = reinterpret_cast<HWND>(lParam);
        }
        break;
    }
    // For instance a WM_COMMAND from a menu, whose lParam is zero; clearing handled lets the
    // normal handling go on.
    if (!child) {
        handled = FALSE;
        return 1;
    }
    return SendMessageW(child, kReflectionBase + message, wParam, lParam);
}

// For a control that leaves a reflected message unhandled: the offset is taken off and
// DefWindowProcW answers for the original message. The lower bound is tested first because the
// unsigned subtraction would wrap for smaller values.
BOOL WindowCore::DefaultReflectionHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT& result) noexcept
{
    if (message < kReflectionBase || !IsReflectable(message - kReflectionBase)) {
        return FALSE;
    }
    result = DefWindowProcW(window, message - kReflectionBase, wParam, lParam);
    return TRUE;
}

} // namespace kit
