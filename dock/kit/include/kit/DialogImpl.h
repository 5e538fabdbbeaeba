// CDialogImpl<T>: a dialog from template T::IDD of the module's current resource
// instance, modal (DoModal) or modeless (Create), with a message map. A handled message
// answers through DWLP_MSGRESULT; an unhandled one goes to the system's dialog handling.
#pragma once

#include <windows.h>

#include "kit/WindowImpl.h"

template <class T, class TBase = CWindow>
class CDialogImpl : public CWindowImplRoot<TBase>
{
public:
    // Answers the value given to EndDialog, or -1 when the dialog could not be made.
    INT_PTR DoModal(HWND parent = ::GetActiveWindow(), LPARAM initParam = 0)
    {
        if (this->m_hWnd) {
            return -1;
        }
        m_modal = true;
        this->BeginCreate();
        INT_PTR result = ::DialogBoxParamW(kit::GetModule().GetResourceInstance(), MAKEINTRESOURCEW(T::IDD), parent,
                                           &kit::WindowCore::DialogProc, initParam);
        this->EndCreate();
        return result;
    }

    // A modeless dialog; answers its window or null.
    HWND Create(HWND parent, LPARAM initParam = 0)
    {
        if (this->m_hWnd) {
            return nullptr;
        }
        m_modal = false;
        this->BeginCreate();
        HWND window = ::CreateDialogParamW(kit::GetModule().GetResourceInstance(), MAKEINTRESOURCEW(T::IDD), parent,
                                           &kit::WindowCore::DialogProc, initParam);
        this->EndCreate();
        return window;
    }

    // Ends a modal dialog with the given result; a modeless one is destroyed.
    BOOL EndDialog(int result) noexcept
    {
        return m_modal ? ::EndDialog(this->m_hWnd, result) : ::DestroyWindow(this->m_hWnd);
    }

    bool IsModal() const noexcept { return m_modal; }

    // The system's dialog handling runs for every message the map does not handle.
    LRESULT DefWindowProc() noexcept { return 0; }
    LRESULT DefWindowProc(UINT, WPARAM, LPARAM) noexcept { return 0; }

private:
    bool m_modal = false;
};
