// Control subclassing through the common controls' subclass chain.
#include "KitSubclass.h"

#include <commctrl.h>

// Routes a control's messages through SubclassProc to the virtual WindowProc and from there down
// the chain. An object serves one control at a time, so Attach drops the previous one first. The
// chain holds a raw pointer to the object, which must therefore outlive the attachment.
bool KitSubclass::Attach(HWND control)
{
    Detach();
    if (!control || !SetWindowSubclass(control, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_hWnd = control;
    return true;
}

void KitSubclass::Detach()
{
    if (m_hWnd)
        RemoveWindowSubclass(m_hWnd, SubclassProc, 1);
    m_hWnd = nullptr;
}

LRESULT KitSubclass::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultProc(message, wParam, lParam);
}

LRESULT KitSubclass::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefSubclassProc(m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK KitSubclass::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data)
{
    auto* self = reinterpret_cast<KitSubclass*>(data);
    if (message == WM_NCDESTROY)
    {
        // The rest of the chain gets this last message before the removal; clearing m_hWnd then
        // makes a later Detach do nothing.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        RemoveWindowSubclass(window, SubclassProc, 1);
        self->m_hWnd = nullptr;
        return result;
    }
    try
    {
        return self->WindowProc(message, wParam, lParam);
    }
    catch (...)
    {
        return DefSubclassProc(window, message, wParam, lParam);
    }
}
