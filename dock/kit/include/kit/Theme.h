// Visual styles: the theme functions, bound from uxtheme.dll on first use, and the
// CThemeImpl<T> mix-in that keeps a window's theme data open while styles are active.
#pragma once

#include <windows.h>

#include <uxtheme.h>

#include "kit/MessageMap.h"

namespace kit {

// The theme functions; each answers failure when the library or function is missing.
class ThemeApi
{
public:
    static bool Active() noexcept;
    static HTHEME Open(HWND window, LPCWSTR classes) noexcept;
    static void Close(HTHEME theme) noexcept;
    static HRESULT DrawBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                  const RECT* clip) noexcept;
    static HRESULT BackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds,
                                         RECT* content) noexcept;

    // Test switch: with it set, no theme opens and every window draws the classic way.
    static void ForceClassic(bool classic) noexcept;
    static bool ClassicForced() noexcept;
};

} // namespace kit

// A window class mixes this in and chains its message map first; SetThemeClassList
// names the theme classes (L"BUTTON" by default).
template <class T>
class CThemeImpl
{
public:
    CThemeImpl() = default;
    CThemeImpl(const CThemeImpl&) = delete;
    CThemeImpl& operator=(const CThemeImpl&) = delete;
    ~CThemeImpl() { CloseThemeData(); }

    void SetThemeClassList(LPCWSTR classes) noexcept { m_classes = classes; }
    HTHEME GetThemeHandle() const noexcept { return m_theme; }
    bool IsThemed() const noexcept { return m_theme != nullptr; }

    // Opens the theme data for the window when styles are active; answers it or null.
    HTHEME OpenThemeData() noexcept
    {
        CloseThemeData();
        HWND window = static_cast<T*>(this)->m_hWnd;
        if (window && kit::ThemeApi::Active()) {
            m_theme = kit::ThemeApi::Open(window, m_classes);
        }
        return m_theme;
    }
    void CloseThemeData() noexcept
    {
        if (m_theme) {
            kit::ThemeApi::Close(m_theme);
            m_theme = nullptr;
        }
    }

    BEGIN_MSG_MAP(CThemeImpl)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_THEMECHANGED, OnThemeChanged)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        handled = FALSE;
        OpenThemeData();
        return 0;
    }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        handled = FALSE;
        CloseThemeData();
        return 0;
    }
    LRESULT OnThemeChanged(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        handled = FALSE;
        OpenThemeData();
        static_cast<T*>(this)->Invalidate();
        return 0;
    }

private:
    HTHEME m_theme = nullptr;
    LPCWSTR m_classes = L"BUTTON";
};
