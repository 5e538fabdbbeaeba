// WTL::CPropertyPageImpl<T>: a property page from template T::IDD of the current
// resource instance. It has no title of its own (the tab shows the template's caption);
// the object reaches its dialog procedure through the page description's lParam. The
// sheet's PSN_* notifications get default answers here, through T's OnSetActive,
// OnKillActive, OnApply, OnReset and OnQueryCancel (a derived page hides the ones it
// needs); on becoming active the page places itself after the sheet's tabs in the Tab order. A page that reflects notifications chains to this map before
// REFLECT_NOTIFICATIONS, so the sheet's own notifications are never reflected.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "kit/CommonDialogs.h"
#include "kit/WindowImpl.h"

namespace WTL {

template <class T, class TBase = CWindow>
class CPropertyPageImpl : public CWindowImplRoot<TBase>
{
public:
    CPropertyPageImpl()
    {
        m_psp.dwSize = sizeof(m_psp);
        m_psp.dwFlags = PSP_DEFAULT;
        m_psp.hInstance = kit::GetModule().GetResourceInstance();
        m_psp.pszTemplate = MAKEINTRESOURCEW(T::IDD);
        m_psp.pfnDlgProc = &StartPageProc;
        m_psp.lParam = reinterpret_cast<LPARAM>(this);
    }
    CPropertyPageImpl(const CPropertyPageImpl&) = delete;
    CPropertyPageImpl& operator=(const CPropertyPageImpl&) = delete;

    // The description a sheet's AddPage takes.
    operator const PROPSHEETPAGEW*() const noexcept { return &m_psp; }
    HPROPSHEETPAGE Create()
    {
        kit::EnsureCommonControls();
        return ::CreatePropertySheetPageW(&m_psp);
    }

    HWND GetPropertySheet() const noexcept { return ::GetParent(this->m_hWnd); }
    void SetModified(BOOL changed = TRUE) noexcept
    {
        ::SendMessageW(GetPropertySheet(), changed ? PSM_CHANGED : PSM_UNCHANGED,
                       reinterpret_cast<WPARAM>(this->m_hWnd), 0);
    }

    // Default answers; a derived page hides the ones it handles.
    BOOL OnSetActive() { return TRUE; }
    BOOL OnKillActive() { return TRUE; }
    BOOL OnApply() { return TRUE; }
    void OnReset() {}
    BOOL OnQueryCancel() { return TRUE; }

    BEGIN_MSG_MAP(CPropertyPageImpl)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
    END_MSG_MAP()

    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, BOOL& handled)
    {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header || header->hwndFrom != GetPropertySheet()) {
            handled = FALSE;
            return 0;
        }
        T* page = static_cast<T*>(this);
        switch (header->code) {
        case PSN_SETACTIVE:
            FollowTabs();
            return page->OnSetActive() ? 0 : -1;
        case PSN_KILLACTIVE:
            return page->OnKillActive() ? FALSE : TRUE;
        case PSN_APPLY:
            return page->OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        case PSN_RESET:
            page->OnReset();
            return 0;
        case PSN_QUERYCANCEL:
            return page->OnQueryCancel() ? FALSE : TRUE;
        default:
            // Any other notification of the sheet is answered with 0, never reflected.
            return 0;
        }
    }

    LRESULT DefWindowProc() noexcept { return 0; }
    LRESULT DefWindowProc(UINT, WPARAM, LPARAM) noexcept { return 0; }

protected:
    // The page comes right after the sheet's tabs among its siblings, so that Tab goes from
    // the tabs into the page and only then to the buttons the sheet adds of its own; the
    // common controls leave a new page after every button.
    void FollowTabs() noexcept
    {
        HWND tabs = PropSheet_GetTabControl(GetPropertySheet());
        if (tabs && tabs != this->m_hWnd)
            ::SetWindowPos(this->m_hWnd, tabs, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOREDRAW);
    }

    // The page window's first messages come before WM_INITDIALOG, which is the first to
    // carry the object: bind it there.
    static INT_PTR CALLBACK StartPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (!kit::WindowCore::FromHandle(window)) {
            if (message != WM_INITDIALOG || !lParam) {
                return FALSE;
            }
            auto* description = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
            auto* page = reinterpret_cast<CPropertyPageImpl*>(description->lParam);
            if (!page || page->m_hWnd) {
                return FALSE;
            }
            page->BeginCreate();
            INT_PTR answer = kit::WindowCore::DialogProc(window, message, wParam, lParam);
            page->EndCreate();
            return answer;
        }
        return kit::WindowCore::DialogProc(window, message, wParam, lParam);
    }

    PROPSHEETPAGEW m_psp = {};
};

} // namespace WTL
