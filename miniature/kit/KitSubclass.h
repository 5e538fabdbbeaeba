// Subclassing an existing control (SetWindowSubclass): the derived class sees the
// control's messages in WindowProc and passes what it does not handle to DefaultProc.
#pragma once

#include <windows.h>

class KitSubclass
{
public:
    KitSubclass() = default;
    virtual ~KitSubclass() { Detach(); }
    KitSubclass(const KitSubclass&) = delete;
    KitSubclass& operator=(const KitSubclass&) = delete;

    bool Attach(HWND control);
    void Detach();
    HWND Handle() const { return m_hWnd; }

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
};
