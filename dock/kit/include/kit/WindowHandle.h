// CWindow: a thin, copyable wrapper around a window handle. It owns nothing; the
// members are the window functions the dock's code calls, with the handle filled in.
#pragma once

#include <windows.h>

#include "kit/String.h"

// Keeps one HWND in a public member and forwards calls to Win32 with it, mostly handing the
// system's result straight back. There is no destructor, and copies are independent handle values:
// clearing one leaves the others as they were, and a copy can go on naming a window that has since
// been destroyed. The kit's window classes take this as their default TBase, and WindowCore
// reaches the same handle by reference through BoundHandle. Nothing here is virtual, so a method a
// derived class redefines, such as DestroyWindow, is chosen by the static type at the call.
class CWindow
{
public:
    // Stands for "let the system choose" in Create calls.
    static RECT rcDefault;

    HWND m_hWnd = nullptr;

    // Not explicit, so a plain HWND converts wherever a CWindow is expected.
    CWindow(HWND window = nullptr) noexcept : m_hWnd(window) {}
    // Replaces the handle only; the window held before is neither closed nor told.
    CWindow& operator=(HWND window) noexcept
    {
        m_hWnd = window;
        return *this;
    }
    // Lets a wrapper go straight into Win32 calls and be tested against null. A non-null value
    // does not prove the window still exists; IsWindow asks the system.
    operator HWND() const noexcept { return m_hWnd; }

    void Attach(HWND window) noexcept { m_hWnd = window; }
    // The window lives on; only this wrapper forgets it, and the caller gets the handle.
    HWND Detach() noexcept
    {
        HWND window = m_hWnd;
        m_hWnd = nullptr;
        return window;
    }

    HWND Create(LPCWSTR className, HWND parent, const RECT* rect = nullptr, LPCWSTR windowName = nullptr,
                DWORD style = 0, DWORD exStyle = 0, HMENU menuOrId = nullptr, LPVOID param = nullptr);
    // CWindowImplRoot hides this with a version that leaves m_hWnd untouched, because its object
    // may be deleted during the call.
    BOOL DestroyWindow();

    BOOL IsWindow() const noexcept { return ::IsWindow(m_hWnd); }
    BOOL IsWindowVisible() const noexcept { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const noexcept { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const noexcept { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const noexcept { return ::IsZoomed(m_hWnd); }
    BOOL IsChild(HWND window) const noexcept { return ::IsChild(m_hWnd, window); }
    BOOL ShowWindow(int command) noexcept { return ::ShowWindow(m_hWnd, command); }
    // Answers whether the window was disabled before, not whether the call succeeded; ShowWindow
    // likewise answers the earlier visibility.
    BOOL EnableWindow(BOOL enable = TRUE) noexcept { return ::EnableWindow(m_hWnd, enable); }
    BOOL UpdateWindow() noexcept { return ::UpdateWindow(m_hWnd); }
    // The null rectangle marks the whole client area. Painting waits for a later WM_PAINT, or for
    // UpdateWindow to force it.
    BOOL Invalidate(BOOL erase = TRUE) noexcept { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL InvalidateRect(const RECT* rect, BOOL erase = TRUE) noexcept { return ::InvalidateRect(m_hWnd, rect, erase); }
    BOOL ValidateRect(const RECT* rect) noexcept { return ::ValidateRect(m_hWnd, rect); }
    // With the default flags the window is painted before the call returns, so its paint handler
    // can run inside the caller.
    BOOL RedrawWindow(const RECT* rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) noexcept
    {
        return ::RedrawWindow(m_hWnd, rect, region, flags);
    }
    // Turning redraw back on does not repaint what changed meanwhile; follow it with Invalidate.
    void SetRedraw(BOOL redraw = TRUE) noexcept { ::SendMessageW(m_hWnd, WM_SETREDRAW, redraw, 0); }

    BOOL GetWindowRect(RECT* rect) const noexcept { return ::GetWindowRect(m_hWnd, rect); }
    BOOL GetClientRect(RECT* rect) const noexcept { return ::GetClientRect(m_hWnd, rect); }
    BOOL ClientToScreen(POINT* point) const noexcept { return ::ClientToScreen(m_hWnd, point); }
    BOOL ClientToScreen(RECT* rect) const noexcept;
    BOOL ScreenToClient(POINT* point) const noexcept { return ::ScreenToClient(m_hWnd, point); }
    BOOL ScreenToClient(RECT* rect) const noexcept;
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) noexcept
    {
        return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
    }
    // Turns edges into a size: left 10, top 20, right 110, bottom 70 gives position 10,20 and size
    // 100 by 50. The rectangle is dereferenced, so it must not be null.
    BOOL SetWindowPos(HWND insertAfter, const RECT* rect, UINT flags) noexcept
    {
        return ::SetWindowPos(m_hWnd, insertAfter, rect->left, rect->top, rect->right - rect->left,
                              rect->bottom - rect->top, flags);
    }
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) noexcept
    {
        return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    // For a child window the coordinates are relative to the parent's client area, so a rectangle
    // from GetWindowRect needs ScreenToClient on the parent first.
    BOOL MoveWindow(const RECT* rect, BOOL repaint = TRUE) noexcept
    {
        return ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                            repaint);
    }
    // Centres over the given window, or over the owner or parent, or over the work area.
    BOOL CenterWindow(HWND center = nullptr) noexcept;
    BOOL BringWindowToTop() noexcept { return ::BringWindowToTop(m_hWnd); }
    BOOL SetForegroundWindow() noexcept { return ::SetForegroundWindow(m_hWnd); }
    HWND SetActiveWindow() noexcept { return ::SetActiveWindow(m_hWnd); }
    HWND SetFocus() noexcept { return ::SetFocus(m_hWnd); }
    HWND SetCapture() noexcept { return ::SetCapture(m_hWnd); }

    // For an owned popup this answers the owner rather than a parent.
    HWND GetParent() const noexcept { return ::GetParent(m_hWnd); }
    HWND SetParent(HWND parent) noexcept { return ::SetParent(m_hWnd, parent); }
    HWND GetWindow(UINT relation) const noexcept { return ::GetWindow(m_hWnd, relation); }
    // Follows parents only, not owners, so an owned dialog answers itself.
    HWND GetTopLevelParent() const noexcept { return ::GetAncestor(m_hWnd, GA_ROOT); }
    HWND GetDlgItem(int id) const noexcept { return ::GetDlgItem(m_hWnd, id); }
    int GetDlgCtrlID() const noexcept { return ::GetDlgCtrlID(m_hWnd); }

    LONG_PTR GetWindowLongPtr(int index) const noexcept { return ::GetWindowLongPtrW(m_hWnd, index); }
    // Answers the former value, so 0 can mean failure or a former value of 0.
    LONG_PTR SetWindowLongPtr(int index, LONG_PTR value) noexcept { return ::SetWindowLongPtrW(m_hWnd, index, value); }
    DWORD GetStyle() const noexcept { return static_cast<DWORD>(GetWindowLongPtr(GWL_STYLE)); }
    DWORD GetExStyle() const noexcept { return static_cast<DWORD>(GetWindowLongPtr(GWL_EXSTYLE)); }
    // Answer whether the style changed; flags other than 0 go to SetWindowPos with the
    // frame-changed flag, so that the system redraws the frame.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0) noexcept;
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0) noexcept;

    BOOL SetWindowText(LPCWSTR text) noexcept { return ::SetWindowTextW(m_hWnd, text); }
    int GetWindowTextLength() const noexcept { return ::GetWindowTextLengthW(m_hWnd); }
    // The size includes the terminator: a buffer of 5 receives at most 4 characters, and longer
    // text is cut.
    int GetWindowText(LPWSTR buffer, int size) const noexcept { return ::GetWindowTextW(m_hWnd, buffer, size); }
    int GetWindowText(CString& text) const;
    BOOL SetDlgItemText(int id, LPCWSTR text) noexcept { return ::SetDlgItemTextW(m_hWnd, id, text); }
    UINT GetDlgItemText(int id, LPWSTR buffer, int size) const noexcept
    {
        return ::GetDlgItemTextW(m_hWnd, id, buffer, size);
    }
    BOOL GetDlgItemText(int id, CString& text) const;
    BOOL SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) noexcept
    {
        return ::SetDlgItemInt(m_hWnd, id, value, isSigned);
    }
    // A result of 0 is ambiguous unless translated is passed. Signed values come back in a UINT,
    // so -5 reads as 4294967291 until cast to int.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const noexcept
    {
        return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
    }
    BOOL CheckDlgButton(int id, UINT check) noexcept { return ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const noexcept { return ::IsDlgButtonChecked(m_hWnd, id); }
    BOOL CheckRadioButton(int first, int last, int checked) noexcept
    {
        return ::CheckRadioButton(m_hWnd, first, last, checked);
    }
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) noexcept
    {
        return ::SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
    }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const noexcept
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    // Returns before the message is handled, so anything lParam points to must outlive the call;
    // SendMessage waits for the handler.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const noexcept
    {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    // A nonzero answer means the message was already processed and must not be translated or
    // dispatched again.
    BOOL IsDialogMessage(MSG* message) noexcept { return ::IsDialogMessageW(m_hWnd, message); }

    // Reusing an id on the same window replaces that timer. Without a procedure the ticks arrive
    // as WM_TIMER.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure = nullptr) noexcept
    {
        return ::SetTimer(m_hWnd, id, elapse, procedure);
    }
    BOOL KillTimer(UINT_PTR id) noexcept { return ::KillTimer(m_hWnd, id); }

    // The control does not take ownership: the font must stay alive while the control uses it, and
    // the caller deletes it.
    void SetFont(HFONT font, BOOL redraw = TRUE) noexcept
    {
        ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
    }
    HFONT GetFont() const noexcept { return reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)); }
    // Answers the previous icon of that size; neither icon is destroyed here.
    HICON SetIcon(HICON icon, BOOL big = TRUE) noexcept
    {
        return reinterpret_cast<HICON>(
            ::SendMessageW(m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    HMENU GetMenu() const noexcept { return ::GetMenu(m_hWnd); }

    // Pair with ReleaseDC on the same thread. A null m_hWnd yields the screen's DC instead of
    // failing.
    HDC GetDC() noexcept { return ::GetDC(m_hWnd); }
    HDC GetWindowDC() noexcept { return ::GetWindowDC(m_hWnd); }
    int ReleaseDC(HDC dc) noexcept { return ::ReleaseDC(m_hWnd, dc); }
    // For WM_PAINT handling only; EndPaint must follow each call with the same structure.
    HDC BeginPaint(PAINTSTRUCT* paint) noexcept { return ::BeginPaint(m_hWnd, paint); }
    void EndPaint(PAINTSTRUCT* paint) noexcept { ::EndPaint(m_hWnd, paint); }

    // The kit finds a window's object through a property too, so names must not collide with its
    // own.
    BOOL SetProp(LPCWSTR name, HANDLE data) noexcept { return ::SetPropW(m_hWnd, name, data); }
    HANDLE GetProp(LPCWSTR name) const noexcept { return ::GetPropW(m_hWnd, name); }
    HANDLE RemoveProp(LPCWSTR name) noexcept { return ::RemovePropW(m_hWnd, name); }
    DWORD GetWindowThreadID() const noexcept { return ::GetWindowThreadProcessId(m_hWnd, nullptr); }
    DWORD GetWindowProcessID() const noexcept
    {
        // Stays 0 if the handle is invalid and the system writes no id.
        DWORD process = 0;
        ::GetWindowThreadProcessId(m_hWnd, &process);
        return process;
    }
    // The empty default caption leaves the title blank, where null would show the system's
    // "Error". Messages are still dispatched while the box is open, so handlers can run before
    // this returns.
    int MessageBox(LPCWSTR text, LPCWSTR caption = L"", UINT type = MB_OK) noexcept
    {
        return ::MessageBoxW(m_hWnd, text, caption, type);
    }
};
