// CWindow's members that do more than forward one call.
#include "kit/WindowHandle.h"

#include "kit/Module.h"

// Holds the window operations that need several system calls or keep the stored handle in step:
// creating and destroying, converting rectangles, changing styles, centering and reading text.
// They act on m_hWnd, which Create sets and a successful DestroyWindow clears. ModifyStyle and
// ModifyStyleEx share one helper and differ only in the index they pass.
RECT CWindow::rcDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

HWND CWindow::Create(LPCWSTR className, HWND parent, const RECT* rect, LPCWSTR windowName, DWORD style,
                     DWORD exStyle, HMENU menuOrId, LPVOID param)
{
    const RECT& place = rect ? *rect : rcDefault;
    m_hWnd = ::CreateWindowExW(exStyle, className, windowName, style, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, parent, menuOrId,
                               kit::GetModule().GetModuleInstance(), param);
    return m_hWnd;
}

// The handle is kept when the call fails, so the object still refers to the living window.
BOOL CWindow::DestroyWindow()
{
    if (!::DestroyWindow(m_hWnd)) {
        return FALSE;
    }
    m_hWnd = nullptr;
    return TRUE;
}

BOOL CWindow::ClientToScreen(RECT* rect) const noexcept
{
    // A RECT has the layout of two POINTs, left/top and right/bottom, so each corner is converted
    // in place.
    POINT* corners = reinterpret_cast<POINT*>(rect);
    return ::ClientToScreen(m_hWnd, &corners[0]) && ::ClientToScreen(m_hWnd, &corners[1]);
}

BOOL CWindow::ScreenToClient(RECT* rect) const noexcept
{
    POINT* corners = reinterpret_cast<POINT*>(rect);
    return ::ScreenToClient(m_hWnd, &corners[0]) && ::ScreenToClient(m_hWnd, &corners[1]);
}

namespace {

// Bits are removed before others are added, so a bit named in both ends up set: style 6, remove 2,
// add 1 gives 5. FALSE means that nothing had to change.
BOOL ChangeStyle(HWND window, int index, DWORD remove, DWORD add, UINT flags) noexcept
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(window, index));
    DWORD changed = (style & ~remove) | add;
    if (style == changed) {
        return FALSE;
    }
    ::SetWindowLongPtrW(window, index, static_cast<LONG_PTR>(changed));
    // With flags of zero only the style bits are stored; otherwise SetWindowPos makes the window
    // recalculate its frame.
    if (flags != 0) {
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | flags);
    }
    return TRUE;
}

} // namespace

BOOL CWindow::ModifyStyle(DWORD remove, DWORD add, UINT flags) noexcept
{
    return ChangeStyle(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWindow::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) noexcept
{
    return ChangeStyle(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

BOOL CWindow::CenterWindow(HWND center) noexcept
{
    if (!center) {
        center = ::GetWindow(m_hWnd, GW_OWNER);
        if (!center && (GetStyle() & WS_CHILD)) {
            center = ::GetParent(m_hWnd);
        }
    }
    RECT area;
    // A hidden or minimized window gives no useful place to center on, so the work area of the
    // screen is used.
    if (center && ::IsWindowVisible(center) && !::IsIconic(center)) {
        ::GetWindowRect(center, &area);
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    RECT own;
    ::GetWindowRect(m_hWnd, &own);
    int width = own.right - own.left;
    int height = own.bottom - own.top;
    // The middle of the area less half the own size: an area from 100 to 900 and a width of 300
    // give 350. A window larger than the area starts outside it.
    POINT place = {(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
    // The place is in screen coordinates so far, but a child is positioned relative to its
    // parent's client area.
    if (GetStyle() & WS_CHILD) {
        ::ScreenToClient(::GetParent(m_hWnd), &place);
    }
    return ::SetWindowPos(m_hWnd, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWindow::GetWindowText(CString& text) const
{
    int length = ::GetWindowTextLengthW(m_hWnd);
    // One extra character makes room for the terminator. The reported length may exceed the real
    // one, so the string is cut to the count actually copied.
    int copied = ::GetWindowTextW(m_hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer(copied);
    return copied;
}

// FALSE means that there is no such control; a control with empty text gives TRUE and an empty
// string.
BOOL CWindow::GetDlgItemText(int id, CString& text) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item) {
        text.Empty();
        return FALSE;
    }
    CWindow(item).GetWindowText(text);
    return TRUE;
}
