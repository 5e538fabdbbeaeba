// WTL::CPropertySheetImpl<T>: a property sheet with the kit's message map. The header
// takes its pages from the current resource instance. Create makes the sheet modeless:
// the system callback (which carries no user value) finds the object through a
// thread-local pointer, subclasses the new sheet window at PSCB_INITIALIZED and empties
// the page array, whose pages then belong to the sheet. A modeless sheet is destroyed
// after IDOK or IDCANCEL once it has no current page, and is in the thread's keyboard
// routing while it exists.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "kit/CommonDialogs.h"
#include "kit/ModelessWindows.h"
#include "kit/WindowImpl.h"

namespace kit {

// The sheet under creation on this thread, until its callback has bound it.
void*& CreatingSheet() noexcept;

} // namespace kit

namespace WTL {

template <class T, class TBase = CWindow>
class CPropertySheetImpl : public CWindowImplBaseT<TBase, CNullTraits>
{
public:
    explicit CPropertySheetImpl(LPCWSTR title = nullptr, UINT startPage = 0, HWND parent = nullptr)
    {
        m_psh.dwSize = sizeof(m_psh);
        m_psh.dwFlags = PSH_USECALLBACK;
        m_psh.hInstance = kit::GetModule().GetResourceInstance();
        m_psh.hwndParent = parent;
        m_psh.nStartPage = startPage;
        m_psh.pfnCallback = &PropSheetCallback;
        if (title) {
            m_title = title;
        }
    }
    CPropertySheetImpl(const CPropertySheetImpl&) = delete;
    CPropertySheetImpl& operator=(const CPropertySheetImpl&) = delete;

    // Pages never handed to a sheet window are still ours to free.
    ~CPropertySheetImpl() override
    {
        for (HPROPSHEETPAGE page : m_pages) {
            ::DestroyPropertySheetPage(page);
        }
    }

    BOOL AddPage(HPROPSHEETPAGE page)
    {
        if (!page) {
            return FALSE;
        }
        m_pages.push_back(page);
        return TRUE;
    }
    BOOL AddPage(const PROPSHEETPAGEW* page)
    {
        kit::EnsureCommonControls();
        return AddPage(::CreatePropertySheetPageW(page));
    }
    int GetPageCount() const noexcept { return static_cast<int>(m_pages.size()); }

    // The modeless sheet window, or null.
    HWND Create(HWND parent = nullptr)
    {
        if (this->m_hWnd) {
            return nullptr;
        }
        kit::EnsureCommonControls();
        m_psh.dwFlags |= PSH_MODELESS;
        if (parent) {
            m_psh.hwndParent = parent;
        }
        m_psh.pszCaption = m_title.IsEmpty() ? nullptr : m_title.GetString();
        m_psh.nPages = static_cast<UINT>(m_pages.size());
        m_psh.phpage = m_pages.empty() ? nullptr : m_pages.data();
        kit::CreatingSheet() = this;
        HWND window = reinterpret_cast<HWND>(::PropertySheetW(&m_psh));
        kit::CreatingSheet() = nullptr;
        if (window == reinterpret_cast<HWND>(-1) || !::IsWindow(window)) {
            return nullptr;
        }
        if (!this->m_hWnd) {
            // No PSCB_INITIALIZED came: bind now, so the sheet still closes properly.
            this->SubclassWindow(window);
            m_pages.clear();
        }
        kit::ModelessWindows::Add(window, kit::ModelessWindows::Kind::Sheet);
        return window;
    }

    bool IsModeless() const noexcept { return (m_psh.dwFlags & PSH_MODELESS) != 0; }
    HWND GetActivePage() const noexcept { return PropSheet_GetCurrentPageHwnd(this->m_hWnd); }
    const PROPSHEETHEADERW& GetHeader() const noexcept { return m_psh; }

    // Runs once the sheet window exists and is subclassed (derived classes hide it).
    void OnSheetInitialized() {}

    BEGIN_MSG_MAP(CPropertySheetImpl)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    END_MSG_MAP()

    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        LRESULT result = this->DefWindowProc(message, wParam, lParam);
        WORD id = LOWORD(wParam);
        if (IsModeless() && (id == IDOK || id == IDCANCEL) && ::IsWindow(this->m_hWnd) && !GetActivePage()) {
            ::DestroyWindow(this->m_hWnd);
        }
        return result;
    }

    LRESULT OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& handled)
    {
        if ((wParam & 0xFFF0) != SC_CLOSE) {
            handled = FALSE;
            return 0;
        }
        this->SendMessage(WM_CLOSE);
        return 0;
    }

protected:
    void FinalMessage(HWND window) override
    {
        kit::ModelessWindows::Remove(window);
        this->OnFinalMessage(window);
    }

    static int CALLBACK PropSheetCallback(HWND window, UINT message, LPARAM) noexcept
    {
        if (message != PSCB_INITIALIZED) {
            return 0;
        }
        auto* sheet = static_cast<CPropertySheetImpl*>(kit::CreatingSheet());
        kit::CreatingSheet() = nullptr;
        if (!sheet || !sheet->SubclassWindow(window)) {
            return 0;
        }
        sheet->m_pages.clear();
        try {
            static_cast<T*>(sheet)->OnSheetInitialized();
        } catch (...) {
        }
        return 0;
    }

    PROPSHEETHEADERW m_psh = {};
    std::vector<HPROPSHEETPAGE> m_pages;
    CString m_title;
};

} // namespace WTL
