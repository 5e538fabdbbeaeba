// The check-list view and the hyperlink.
#include "kit/Controls.h"

#include <shellapi.h>

#include <algorithm>
#include <utility>

namespace WTL {

BOOL CCheckListViewCtrl::SubclassWindow(HWND window) noexcept
{
    if (!CWindowImpl::SubclassWindow(window)) {
        return FALSE;
    }
    ListView_SetExtendedListViewStyleEx(m_hWnd, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                                        LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    return TRUE;
}

int CCheckListViewCtrl::InsertItem(int item, LPCWSTR text, LPARAM data) noexcept
{
    LVITEMW row = {};
    row.mask = LVIF_TEXT | LVIF_PARAM;
    row.iItem = item;
    row.pszText = const_cast<LPWSTR>(text);
    row.lParam = data;
    return static_cast<int>(::SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)));
}

BOOL CHyperLink::SubclassWindow(HWND window) noexcept
{
    if (!CWindowImpl::SubclassWindow(window)) {
        return FALSE;
    }
    ModifyStyle(0, SS_NOTIFY | WS_TABSTOP);
    try {
        if (m_address.IsEmpty()) {
            GetWindowText(m_address);
        }
    } catch (...) {
    }
    Invalidate();
    return TRUE;
}

bool CHyperLink::Navigate() noexcept
{
    if (m_address.IsEmpty()) {
        return false;
    }
    auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", m_address.GetString(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

namespace {

constexpr UINT kLinkTextFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX;

// The first and last columns of the client area that the text's letters cover, found by
// drawing the text: text metrics and drawn letters may disagree by a pixel a letter (Wine
// draws small Tahoma narrower than it measures it), so a line as long as the measured text
// would run past the last letter. {0, -1} when nothing is drawn.
std::pair<int, int> InkColumns(HDC dc, const CString& text, const RECT& client)
{
    std::pair<int, int> columns = {0, -1};
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (text.IsEmpty() || width <= 0 || height <= 0)
        return columns;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP canvas = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = ::CreateCompatibleDC(dc);
    if (canvas && memory && bits) {
        HGDIOBJ oldCanvas = ::SelectObject(memory, canvas);
        HGDIOBJ oldFont = ::SelectObject(memory, ::GetCurrentObject(dc, OBJ_FONT));
        RECT area = {0, 0, width, height};
        ::FillRect(memory, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::SetBkMode(memory, TRANSPARENT);
        ::SetTextColor(memory, RGB(0, 0, 0));
        ::DrawTextW(memory, text.GetString(), text.GetLength(), &area, kLinkTextFormat);
        ::GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(bits);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                    columns.first = columns.second < 0 ? x : columns.first;
                    columns.second = x;
                    break;
                }
            }
        }
        ::SelectObject(memory, oldFont);
        ::SelectObject(memory, oldCanvas);
    }
    if (memory)
        ::DeleteDC(memory);
    if (canvas)
        ::DeleteObject(canvas);
    return columns;
}

// The link's underline, under its letters from the first one's left edge to the last one's
// right edge, at the font's own underline position and thickness.
void DrawUnderline(HDC dc, std::pair<int, int> columns, const RECT& client, COLORREF color)
{
    if (columns.second < columns.first)
        return;
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    int below = metrics.tmDescent / 2;
    int thickness = 1;
    OUTLINETEXTMETRICW outline = {};
    outline.otmSize = sizeof(outline);
    if (::GetOutlineTextMetricsW(dc, sizeof(outline), &outline)) {
        below = -outline.otmsUnderscorePosition;
        thickness = std::max(1, static_cast<int>(outline.otmsUnderscoreSize));
    }
    const int top = client.top + metrics.tmAscent + below;
    const RECT line = {client.left + columns.first, top, client.left + columns.second + 1, top + thickness};
    HBRUSH brush = ::CreateSolidBrush(color);
    if (brush) {
        ::FillRect(dc, &line, brush);
        ::DeleteObject(brush);
    }
}

} // namespace

LRESULT CHyperLink::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    if (!dc) {
        return 0;
    }
    RECT client;
    GetClientRect(&client);
    CString text;
    GetWindowText(text);
    // The parent's background for statics, painted here: the focus rectangle is drawn by
    // inverting pixels, and two paints over an unerased background would cancel it out.
    auto background = reinterpret_cast<HBRUSH>(
        ::SendMessageW(GetParent(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd)));
    ::FillRect(dc, &client, background ? background : ::GetSysColorBrush(COLOR_BTNFACE));
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ oldFont = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF color = RGB(0, 0, 255);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, color);
    ::DrawTextW(dc, text.GetString(), text.GetLength(), &client, kLinkTextFormat);
    const std::pair<int, int> columns = InkColumns(dc, text, client);
    // A key user sees where the focus is, as on a button (unless the system hides focus
    // rectangles until the keyboard is used). The underline, drawn after, stays whole.
    if (::GetFocus() == m_hWnd && (SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS) == 0 && columns.second >= columns.first) {
        const RECT around = {std::max(client.left, client.left + columns.first - 1), client.top,
                             std::min(client.right, client.left + columns.second + 2), client.bottom};
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkColor(dc, RGB(255, 255, 255));
        ::DrawFocusRect(dc, &around);
    }
    DrawUnderline(dc, columns, client, color);
    ::SelectObject(dc, oldFont);
    ::EndPaint(m_hWnd, &paint);
    return 0;
}

LRESULT CHyperLink::OnSetCursor(UINT, WPARAM, LPARAM, BOOL&)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}

LRESULT CHyperLink::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&)
{
    Navigate();
    return 0;
}

LRESULT CHyperLink::OnGetDlgCode(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // Enter on the focused link opens it, as Space does; without asking for it the dialog
    // would take Enter for its default button.
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
        return DLGC_WANTCHARS | DLGC_WANTMESSAGE;
    }
    return DLGC_WANTCHARS;
}

LRESULT CHyperLink::OnFocusChange(UINT, WPARAM, LPARAM, BOOL& handled)
{
    Invalidate();
    handled = FALSE;
    return 0;
}

LRESULT CHyperLink::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    if (wParam != VK_RETURN && wParam != VK_SPACE) {
        handled = FALSE;
        return 0;
    }
    Navigate();
    return 0;
}

} // namespace WTL
