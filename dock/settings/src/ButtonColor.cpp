// CButtonColor and CButtonColorEx: drawing, hover tracking, the click that opens the
// picker, and the notifications to the parent.
#include "settings/ButtonColor.h"

#include "SolidFill.h"
#include "kit/String.h"

namespace WTL {

namespace {

// Turns an ordinary push button into an owner-drawn colour button. The base class subclasses the
// window, tracks the mouse and paints a plain swatch; the extended class adds a drop-down arrow
// and a picker. A click runs the picker to its end inside OnClicked, which then tells the parent
// the outcome through Notify. Painting reads the hot, popupOpen and colour members, so code that
// changes them invalidates the window.
constexpr int kPushButtonPart = 1; // BP_PUSHBUTTON
constexpr int kArrowWidth = 4;

// A swatch with a one-pixel black frame around it.
void DrawSwatch(HDC dc, const RECT& rect, COLORREF color) noexcept
{
    FillSolid(dc, rect, color);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // FrameRect draws inside the rectangle, so the frame covers the outermost pixels of the fill.
    FrameRect(dc, &rect, black);
}

// A numbered string of the current resource library (empty when missing).
CString TextOfId(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

BOOL CButtonColor::SubclassWindow(HWND window) noexcept
{
    if (!CWindowImpl::SubclassWindow(window)) {
        return FALSE;
    }
    // The button type is a number in the low bits, not a set of flags, so the old type must be
    // cleared first: 5 | 0xB would give 0xF instead of BS_OWNERDRAW.
    LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW);
    // Needs the window handle, so it follows the subclassing. Without a theme handle, painting
    // falls back to DrawFrameControl.
    OpenThemeData();
    return TRUE;
}

// Sends the parent no notification. The handle check lets a colour be set before the button has a
// window.
void CButtonColor::SetColor(COLORREF value, bool redraw) noexcept
{
    color = value;
    if (redraw && m_hWnd) {
        Invalidate();
    }
}

LRESULT CButtonColor::OnMouseMove(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // Left unhandled so that the button's own procedure still sees the mouse.
    handled = FALSE;
    if (!tracking) {
        // A TME_LEAVE request ends once the leave message is sent, so OnMouseLeave clears tracking
        // and the next move asks again. A failed request leaves tracking at 0 and is also retried.
        TRACKMOUSEEVENT request = {sizeof(request), TME_LEAVE, m_hWnd, 0};
        tracking = TrackMouseEvent(&request) ? 1 : 0;
    }
    if (!hot) {
        hot = 1;
        Invalidate();
    }
    return 0;
}

LRESULT CButtonColor::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL& handled)
{
    handled = FALSE;
    hot = 0;
    tracking = 0;
    Invalidate();
    return 0;
}

LRESULT CButtonColor::OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    HDC dc = item->hDC;
    int saved = SaveDC(dc);
    RECT r = item->rcItem;
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    bool focused = (item->itemState & ODS_FOCUS) != 0;
    if (HTHEME theme = GetThemeHandle()) {
        // The first match wins: pressed, hot, focused (drawn as the default button), then normal.
        // A pressed button under the mouse therefore gets 3.
        int state = selected ? 3 : hot ? 2 : focused ? 5 : 1;
        kit::ThemeApi::DrawBackground(theme, dc, kPushButtonPart, state, &r, nullptr);
    } else {
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (selected ? DFCS_PUSHED : 0));
    }
    if (focused && !(item->itemState & ODS_NOFOCUSRECT)) {
        RECT focus = r;
        InflateRect(&focus, -4, -3);
        DrawFocusRect(dc, &focus);
    }
    RECT swatch = r;
    // A 75 x 23 button leaves a 55 x 11 fill. Growing it by one pixel afterwards puts the 57 x 13
    // frame around the colour, not over it.
    InflateRect(&swatch, -10, -6);
    // ColorAutomatic is a marker rather than a colour to paint, so a system colour is drawn for
    // it.
    FillSolid(dc, swatch, color == ColorAutomatic ? GetSysColor(COLOR_APPWORKSPACE) : color);
    InflateRect(&swatch, 1, 1);
    FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RestoreDC(dc, saved);
    return TRUE;
}

CButtonColorEx::CButtonColorEx() : automaticColor(GetSysColor(COLOR_APPWORKSPACE)), picker(this) {}

void CButtonColorEx::SetAutomaticText(LPCWSTR text)
{
    picker.automaticText = text ? text : L"";
}

void CButtonColorEx::SetAutomaticText(UINT id)
{
    picker.automaticText = TextOfId(id);
}

void CButtonColorEx::SetMoreColorsText(LPCWSTR text)
{
    picker.moreColorsText = text ? text : L"";
}

void CButtonColorEx::SetMoreColorsText(UINT id)
{
    picker.moreColorsText = TextOfId(id);
}

void CButtonColorEx::Notify(UINT code)
{
    HWND parent = GetParent();
    if (!parent) {
        return;
    }
    // The record lives on the stack and SendMessage returns only after the parent has handled it,
    // so a parent must copy what it wants to keep.
    ColorButtonNotify record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    record.hdr.code = code;
    record.color = color;
    record.valid = TRUE;
    ::SendMessageW(parent, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

LRESULT CButtonColorEx::OnCommand(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    if (HIWORD(wParam) != BN_CLICKED) {
        handled = FALSE;
        return 0;
    }
    OnClicked();
    return 0;
}

void CButtonColorEx::OnClicked()
{
    // Keeps the focus rectangle drawn while the picker is open, even if the button loses the
    // focus.
    popupOpen = 1;
    Invalidate();
    Notify(COLORBN_DROPDOWN);

    // Kept because the colour may be different once Track returns.
    COLORREF before = color;
    BOOL accepted = FALSE;
    if (picker.Open(nullptr, this)) {
        picker.ShowWindow(SW_SHOWNA);
        accepted = picker.Track();
    } else {
        picker.Track(); // frees what Open made
        accepted = FALSE;
    }
    popupOpen = 0;

    if (accepted) {
        // The parent hears CHANGED only for a different colour, then CLOSEUP, then ACCEPTED.
        // Picking the same colour again sends just the last two.
        if (color != before) {
            Notify(COLORBN_CHANGED);
        }
        Notify(COLORBN_CLOSEUP);
        Notify(COLORBN_ACCEPTED);
    } else {
        Notify(COLORBN_CLOSEUP);
        Notify(COLORBN_CANCELLED);
    }
    // The parent's handlers have run by now and may have destroyed the window.
    if (m_hWnd) {
        Invalidate();
    }
}

LRESULT CButtonColorEx::OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    HDC dc = item->hDC;
    int saved = SaveDC(dc);
    RECT r = item->rcItem;
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    bool disabled = (item->itemState & ODS_DISABLED) != 0;
    bool focused = (item->itemState & ODS_FOCUS) != 0;
    int edgeX = GetSystemMetrics(SM_CXEDGE);
    int edgeY = GetSystemMetrics(SM_CYEDGE);

    if (HTHEME theme = GetThemeHandle()) {
        // The states are ORed as they always were; this only affects the look.
        int state = (selected ? 3 : 0) | (disabled ? 4 : 0);
        // Hot takes precedence over default. Pressed and hot gives 3 | 2 = 3, so the pressed look
        // stays.
        if ((item->itemState & ODS_HOTLIGHT) || hot) {
            state |= 2;
        } else if (item->itemState & ODS_DEFAULT) {
            state |= 5;
        }
        kit::ThemeApi::DrawBackground(theme, dc, kPushButtonPart, state, &r, nullptr);
        RECT content = r;
        // If this call fails, r keeps the whole button rectangle.
        if (SUCCEEDED(kit::ThemeApi::BackgroundContentRect(theme, dc, kPushButtonPart, state, &r, &content))) {
            r = content;
        }
    } else {
        // DFCS_ADJUSTRECT shrinks r to the inside of the frame, as the content rectangle does for
        // a themed button.
        UINT flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (selected ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0);
        DrawFrameControl(dc, &r, DFC_BUTTON, flags);
        if (selected || popupOpen) {
            OffsetRect(&r, 1, 1);
        }
    }
    if (focused || popupOpen) {
        DrawFocusRect(dc, &r);
    }
    InflateRect(&r, -edgeX, -edgeY);

    // The layout runs from the right edge inwards. With r.right 70 and edgeX 2, the arrow spans 65
    // to 69 with its tip at 67, the separator's rectangle ends at 64 and the swatch ends at 59.
    int x1 = r.right - edgeX / 2 - kArrowWidth;
    int x2 = x1 + kArrowWidth;
    int cy = (r.top + r.bottom) / 2;
    POINT arrow[3] = {{x1, cy - 1}, {x2, cy - 1}, {(x1 + x2) / 2, cy + 1}};
    COLORREF arrowColor = disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
    HPEN pen = CreatePen(PS_SOLID, 1, arrowColor);
    HBRUSH brush = CreateSolidBrush(arrowColor);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Polygon(dc, arrow, 3);
    // The old objects go back first, because a pen or brush must not be deleted while it is
    // selected into a device context.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);

    r.right = x1 - edgeX / 2;
    // BF_RIGHT draws just the right side, which makes the line between swatch and arrow.
    DrawEdge(dc, &r, EDGE_ETCHED, BF_RIGHT);
    r.right -= 2 * edgeX + 1;
    // A disabled button shows no colour, only the grey arrow and the separator.
    if (!disabled) {
        DrawSwatch(dc, r, GetEffectiveColor());
    }
    RestoreDC(dc, saved);
    return TRUE;
}

} // namespace WTL
