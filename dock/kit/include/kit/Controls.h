// Small control wrappers the dock's dialogs use: the check-list view, the hyperlink and
// the owner of an image list.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "kit/String.h"
#include "kit/WindowImpl.h"

namespace WTL {

// A list view with a check box in every row and full-row selection; it subclasses an
// existing list view control.
class CCheckListViewCtrl : public CWindowImpl<CCheckListViewCtrl, CWindow, CNullTraits>
{
public:
    BOOL SubclassWindow(HWND window) noexcept;

    BOOL GetCheckState(int item) const noexcept { return ListView_GetCheckState(m_hWnd, item) ? TRUE : FALSE; }
    void SetCheckState(int item, BOOL checked) noexcept { ListView_SetCheckState(m_hWnd, item, checked); }
    int GetItemCount() const noexcept { return ListView_GetItemCount(m_hWnd); }
    int InsertItem(int item, LPCWSTR text, LPARAM data = 0) noexcept;

    BEGIN_MSG_MAP(CCheckListViewCtrl)
    END_MSG_MAP()
};

// A static turned into a link: underlined, hand cursor, opens its address (the window
// text unless one is set) with the shell on a click, or on Enter or Space while it has the
// focus, which it shows.
class CHyperLink : public CWindowImpl<CHyperLink, CWindow, CNullTraits>
{
public:
    CHyperLink() = default;

    BOOL SubclassWindow(HWND window) noexcept;
    void SetHyperLink(LPCWSTR address) { m_address = address ? address : L""; }
    const CString& GetHyperLink() const noexcept { return m_address; }
    // Opens the address; answers whether the shell accepted it.
    bool Navigate() noexcept;

    BEGIN_MSG_MAP(CHyperLink)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_GETDLGCODE, OnGetDlgCode)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_SETFOCUS, OnFocusChange)
        MESSAGE_HANDLER(WM_KILLFOCUS, OnFocusChange)
    END_MSG_MAP()

    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGetDlgCode(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnFocusChange(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL&);

private:
    CString m_address;
};

} // namespace WTL

namespace kit {

// Owns an image list and destroys it, unless it was detached (for example after a list
// view without LVS_SHAREIMAGELISTS took it over).
class ImageListOwner
{
public:
    ImageListOwner() = default;
    explicit ImageListOwner(HIMAGELIST list) noexcept : m_list(list) {}
    ImageListOwner(const ImageListOwner&) = delete;
    ImageListOwner& operator=(const ImageListOwner&) = delete;
    ~ImageListOwner() { Reset(); }

    BOOL Create(int width, int height, UINT flags, int initial, int grow) noexcept
    {
        Reset(ImageList_Create(width, height, flags, initial, grow));
        return m_list != nullptr;
    }
    void Reset(HIMAGELIST list = nullptr) noexcept
    {
        if (m_list && m_list != list) {
            ImageList_Destroy(m_list);
        }
        m_list = list;
    }
    HIMAGELIST Detach() noexcept
    {
        HIMAGELIST list = m_list;
        m_list = nullptr;
        return list;
    }
    HIMAGELIST Get() const noexcept { return m_list; }
    operator HIMAGELIST() const noexcept { return m_list; }

private:
    HIMAGELIST m_list = nullptr;
};

} // namespace kit
