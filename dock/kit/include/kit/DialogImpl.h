// CDialogImpl<T>: a dialog from template T::IDD, modal (DoModal) or modeless (Create),
// with a message map. Templates come from the module's current resource instance unless
// the dialog names its own module (UseTemplateModule). A handled message answers through
// DWLP_MSGRESULT; an unhandled one goes to the system's dialog handling. A modeless
// dialog is in the thread's keyboard routing while it exists; a modal one calls the
// test hook right after WM_INITDIALOG.
#pragma once

#include <windows.h>

#include "kit/CommonDialogs.h"
#include "kit/ModelessWindows.h"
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
        kit::EnsureCommonControls();
        m_modal = true;
        this->BeginCreate();
        INT_PTR result =
            ::DialogBoxParamW(TemplateModule(), MAKEINTRESOURCEW(T::IDD), parent, &ModalDialogProc, initParam);
        this->EndCreate();
        return result;
    }

    // A modeless dialog; answers its window or null.
    HWND Create(HWND parent, LPARAM initParam = 0)
    {
        if (this->m_hWnd) {
            return nullptr;
        }
        kit::EnsureCommonControls();
        m_modal = false;
        this->BeginCreate();
        HWND window = ::CreateDialogParamW(TemplateModule(), MAKEINTRESOURCEW(T::IDD), parent,
                                           &kit::WindowCore::DialogProc, initParam);
        this->EndCreate();
        if (window) {
            kit::ModelessWindows::Add(window, kit::ModelessWindows::Kind::Dialog);
        }
        return window;
    }

    // Ends a modal dialog with the given result; a modeless one is destroyed.
    BOOL EndDialog(int result) noexcept
    {
        return m_modal ? ::EndDialog(this->m_hWnd, result) : ::DestroyWindow(this->m_hWnd);
    }

    bool IsModal() const noexcept { return m_modal; }

    // Looks the template up in this module instead of the resource instance (a null
    // handle means the program's own file).
    void UseTemplateModule(HINSTANCE module) noexcept
    {
        m_templateModule = module;
        m_ownTemplateModule = true;
    }

    // The system's dialog handling runs for every message the map does not handle.
    LRESULT DefWindowProc() noexcept { return 0; }
    LRESULT DefWindowProc(UINT, WPARAM, LPARAM) noexcept { return 0; }

protected:
    void FinalMessage(HWND window) override
    {
        kit::ModelessWindows::Remove(window);
        this->OnFinalMessage(window);
    }

private:
    HINSTANCE TemplateModule() const noexcept
    {
        return m_ownTemplateModule ? m_templateModule : kit::GetModule().GetResourceInstance();
    }

    static INT_PTR CALLBACK ModalDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        INT_PTR answer = kit::WindowCore::DialogProc(window, message, wParam, lParam);
        if (message == WM_INITDIALOG) {
            kit::RunModalDialogHook(window);
        }
        return answer;
    }

    bool m_modal = false;
    bool m_ownTemplateModule = false;
    HINSTANCE m_templateModule = nullptr;
};
