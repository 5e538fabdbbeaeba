// Thin wrappers over the standard controls that the miniature tool's dialogs use, and a
// holder for BeginPaint/EndPaint. Each wrapper only carries the control's handle.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

// Turns member calls into window messages: a dialog binds a wrapper to a control, and the derived
// classes reach that control through Send, which waits for the answer. Bind has to come first,
// because the handle is null until then. The wrappers don't own their control: destroying or
// rebinding one leaves the window as it is. KitPaintDC stands apart and ties a paint cycle to a
// scope.
class KitControl
{
public:
    void Bind(HWND control) { m_hWnd = control; }
    // An id the dialog lacks gives a null handle, the same state as before binding.
    void Bind(HWND dialog, int id) { m_hWnd = GetDlgItem(dialog, id); }
    HWND Handle() const { return m_hWnd; }
    std::wstring Text() const
    {
        // The length excludes the terminator but the buffer size must include it: "Save" needs 5
        // characters and the copy returns 4. The resize follows the copy's count, as the reported
        // length may be larger than the real text.
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(m_hWnd)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    void SetText(const std::wstring& text) { SetWindowTextW(m_hWnd, text.c_str()); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageW(m_hWnd, message, wParam, lParam);
    }

protected:
    HWND m_hWnd = nullptr;
};

class KitButton : public KitControl
{
public:
    bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    void SetCheck(bool checked) { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
};

class KitComboBox : public KitControl
{
public:
    // Returns the new item's index, which in a sorted box need not be the last, or a negative
    // error value; SetItemData needs this index.
    int AddString(const std::wstring& text) { return static_cast<int>(Send(CB_ADDSTRING, 0, Text(text))); }
    int Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }
    // CB_ERR (-1) when nothing is selected; passing -1 to SetCurSel clears the selection.
    int CurSel() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    void SetCurSel(int index) { Send(CB_SETCURSEL, static_cast<WPARAM>(index)); }
    LRESULT ItemData(int index) const { return Send(CB_GETITEMDATA, static_cast<WPARAM>(index)); }
    void SetItemData(int index, LRESULT data) { Send(CB_SETITEMDATA, static_cast<WPARAM>(index), data); }
    // The first item whose text begins with `prefix`, ignoring case; CB_ERR when none.
    int FindPrefix(const std::wstring& prefix) const
    {
        // Start index -1 searches the whole list from the top.
        return static_cast<int>(Send(CB_FINDSTRING, static_cast<WPARAM>(-1), Text(prefix)));
    }
    std::wstring ItemText(int index) const
    {
        const LRESULT length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
        // A bad index answers CB_ERR (-1), which must be caught before it is used as a size.
        if (length < 0)
            return std::wstring();
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        return text;
    }
    void ResetContent() { Send(CB_RESETCONTENT); }

private:
    static LPARAM Text(const std::wstring& text) { return reinterpret_cast<LPARAM>(text.c_str()); }
};

class KitTabControl : public KitControl
{
public:
    int InsertItem(int index, const std::wstring& text)
    {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        // The structure also serves for reading text, so its pointer is not const; inserting only
        // reads from it.
        item.pszText = const_cast<wchar_t*>(text.c_str());
        return static_cast<int>(Send(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    }
    int CurSel() const { return static_cast<int>(Send(TCM_GETCURSEL)); }
    int Count() const { return static_cast<int>(Send(TCM_GETITEMCOUNT)); }
    // The display area of the pages in the parent's client coordinates.
    RECT PageRect() const
    {
        RECT rect = {};
        GetClientRect(m_hWnd, &rect);
        // FALSE converts the control's whole area into the part left for pages, below or beside
        // the tabs.
        Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
        // The two points are the rectangle's corners: with the control's client area at (10, 10)
        // in the parent, 4,24,296,196 becomes 14,34,306,206.
        MapWindowPoints(m_hWnd, GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

class KitListView : public KitControl
{
public:
    int Count() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
    int InsertItem(int index, const std::wstring& text, LPARAM data = 0)
    {
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = index;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        item.lParam = data;
        // In a sorted list the returned index can differ from the one asked for, so later calls
        // should use the returned one.
        return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    void SetItemText(int index, int column, const std::wstring& text)
    {
        LVITEMW item = {};
        // Column 0 is the item's own text, 1 the first subitem.
        item.iSubItem = column;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        Send(LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    int InsertColumn(int index, const std::wstring& text, int width)
    {
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(text.c_str());
        column.cx = width;
        return static_cast<int>(Send(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)));
    }
    void DeleteItem(int index) { Send(LVM_DELETEITEM, static_cast<WPARAM>(index)); }
    void DeleteAllItems() { Send(LVM_DELETEALLITEMS); }
};

// BeginPaint/EndPaint of one WM_PAINT.
class KitPaintDC
{
public:
    // BeginPaint is called in the body because m_paint's own initializer runs after the
    // initializer list's m_window and would wipe a structure filled earlier.
    explicit KitPaintDC(HWND window) : m_window(window) { m_dc = BeginPaint(window, &m_paint); }
    ~KitPaintDC() { EndPaint(m_window, &m_paint); }
    KitPaintDC(const KitPaintDC&) = delete;
    KitPaintDC& operator=(const KitPaintDC&) = delete;
    HDC Get() const { return m_dc; }
    const PAINTSTRUCT& Paint() const { return m_paint; }

private:
    HWND m_window;
    HDC m_dc = nullptr;
    PAINTSTRUCT m_paint = {};
};
