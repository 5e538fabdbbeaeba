// The check-list view and the hyperlink.
#include "kit/Controls.h"

#include <shellapi.h>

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

CHyperLink::~CHyperLink()
{
    if (m_linkFont) {
        ::DeleteObject(m_linkFont);
    }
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

HFONT CHyperLink::LinkFont()
{
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (m_linkFont && font == m_fontFrom) {
        return m_linkFont;
    }
    LOGFONTW description = {};
    if (!::GetObjectW(font ? font : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(description), &description)) {
        return font;
    }
    description.lfUnderline = TRUE;
    if (m_linkFont) {
        ::DeleteObject(m_linkFont);
    }
    m_linkFont = ::CreateFontIndirectW(&description);
    m_fontFrom = font;
    return m_linkFont;
}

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
    HGDIOBJ oldFont = ::SelectObject(dc, LinkFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 255));
    ::DrawTextW(dc, text.GetString(), text.GetLength(), &client, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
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
