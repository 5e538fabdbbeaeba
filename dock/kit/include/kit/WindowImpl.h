// Window implementations with message maps:
//   CWindowImpl<T>        a window of a class the kit registers (named with
//                         DECLARE_WND_CLASS or DECLARE_WND_CLASS_EX, or named by the kit),
//   CContainedWindowT<>   an existing control whose messages go to an owner's
//                         alternate message map,
// and the window traits that give a class its default styles.
#pragma once

#include <windows.h>

#include "kit/MessageMap.h"
#include "kit/Module.h"
#include "kit/WindowCore.h"
#include "kit/WindowHandle.h"

// A window class the kit registers once, in the module's own instance, on first use.
class CWndClassInfo
{
public:
    // background is a system colour index, or -1 for none; the name may be null, and
    // the kit then makes one up.
    CWndClassInfo(LPCWSTR className, UINT style, int background) noexcept;

    // Answers the class atom (registering the class on the first call), or 0.
    ATOM Register();
    LPCWSTR GetName() const noexcept { return m_wc.lpszClassName; }

    WNDCLASSEXW m_wc;
    LPCWSTR m_lpszCursorID = IDC_ARROW;

private:
    ATOM m_atom = 0;
    wchar_t m_autoName[40] = {};
};

#define DECLARE_WND_CLASS_EX(WndClassName, style, bkgnd)                                                       \
    static CWndClassInfo& GetWndClassInfo()                                                                    \
    {                                                                                                          \
        static CWndClassInfo info(WndClassName, style, bkgnd);                                                 \
        return info;                                                                                           \
    }

#define DECLARE_WND_CLASS(WndClassName) DECLARE_WND_CLASS_EX(WndClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
class CWinTraits
{
public:
    static DWORD GetWndStyle(DWORD style) noexcept { return style == 0 ? t_dwStyle : style; }
    static DWORD GetWndExStyle(DWORD exStyle) noexcept { return exStyle == 0 ? t_dwExStyle : exStyle; }
};

using CControlWinTraits = CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0>;
using CFrameWinTraits = CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                   WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>;
using CNullTraits = CWinTraits<0, 0>;

namespace kit {

// Lets Create take a rectangle by reference, by pointer or not at all.
struct RectArg
{
    RectArg(const RECT& rect) noexcept : rect(&rect) {}
    RectArg(const RECT* rect = nullptr) noexcept : rect(rect) {}
    const RECT* rect;
};

// Lets Create take a menu handle or a child window id.
struct MenuOrId
{
    MenuOrId(HMENU menu = nullptr) noexcept : menu(menu) {}
    MenuOrId(UINT id) noexcept : menu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))) {}
    MenuOrId(int id) noexcept : menu(reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))) {}
    HMENU menu;
};

} // namespace kit

// The part of every kit window object that does not depend on its own class.
template <class TBase = CWindow>
class CWindowImplRoot : public TBase, public CMessageMap, public kit::WindowCore
{
public:
    // A window that outlives its object no longer reaches it.
    virtual ~CWindowImplRoot() { this->Unbind(); }

    // Runs after the window's last message (WM_NCDESTROY); an object that lives on the
    // heap may delete itself here.
    virtual void OnFinalMessage(HWND window) {}

    // Does not clear m_hWnd afterwards: the object may be gone by then.
    BOOL DestroyWindow() noexcept { return ::DestroyWindow(this->m_hWnd); }

    // The default handling of the current message.
    LRESULT DefWindowProc() noexcept
    {
        const MSG* message = this->GetCurrentMessage();
        return message ? DefWindowProc(message->message, message->wParam, message->lParam) : 0;
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept
    {
        return this->CallSuper(message, wParam, lParam);
    }

    using kit::WindowCore::DefaultReflectionHandler;
    using kit::WindowCore::ReflectNotifications;

protected:
    HWND& BoundHandle() noexcept override { return this->m_hWnd; }
    BOOL RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        return this->ProcessWindowMessage(window, message, wParam, lParam, result, 0);
    }
    void FinalMessage(HWND window) override { OnFinalMessage(window); }
};

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public CWindowImplRoot<TBase>
{
public:
    static DWORD GetWndStyle(DWORD style) { return TWinTraits::GetWndStyle(style); }
    static DWORD GetWndExStyle(DWORD exStyle) { return TWinTraits::GetWndExStyle(exStyle); }

    // Routes an existing window's messages through this object's map.
    BOOL SubclassWindow(HWND window) noexcept { return this->Subclass(window); }
    HWND UnsubclassWindow(BOOL force = FALSE) noexcept { return this->Unsubclass(force); }

protected:
    HWND CreateOfClass(ATOM atom, HWND parent, kit::RectArg rect, LPCWSTR windowName, DWORD style, DWORD exStyle,
                       kit::MenuOrId menu, LPVOID param)
    {
        if (!atom || this->m_hWnd) {
            return nullptr;
        }
        const RECT& place = rect.rect ? *rect.rect : CWindow::rcDefault;
        this->BeginCreate();
        HWND window = ::CreateWindowExW(exStyle, MAKEINTATOM(atom), windowName, style, place.left, place.top,
                                        place.right - place.left, place.bottom - place.top, parent, menu.menu,
                                        kit::GetModule().GetModuleInstance(), param);
        this->EndCreate();
        return window;
    }
};

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits>
{
public:
    DECLARE_WND_CLASS_EX(nullptr, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

    // Styles of 0 take the traits' defaults.
    HWND Create(HWND parent, kit::RectArg rect = nullptr, LPCWSTR windowName = nullptr, DWORD style = 0,
                DWORD exStyle = 0, kit::MenuOrId menu = kit::MenuOrId(), LPVOID param = nullptr)
    {
        ATOM atom = T::GetWndClassInfo().Register();
        return this->CreateOfClass(atom, parent, rect, windowName, T::GetWndStyle(style), T::GetWndExStyle(exStyle),
                                   menu, param);
    }
};

// A control owned by another object: its messages go to the owner's message map under
// the given map id (ALT_MSG_MAP), unhandled ones to the control's own procedure.
template <class TBase = CWindow>
class CContainedWindowT : public CWindowImplRoot<TBase>
{
public:
    explicit CContainedWindowT(CMessageMap* owner = nullptr, DWORD msgMapId = 0) noexcept
        : m_owner(owner), m_msgMapId(msgMapId)
    {
    }

    BOOL SubclassWindow(HWND window) noexcept { return this->Subclass(window); }
    HWND UnsubclassWindow(BOOL force = FALSE) noexcept { return this->Unsubclass(force); }
    void SwitchMessageMap(DWORD msgMapId) noexcept { m_msgMapId = msgMapId; }

    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                              DWORD dwMsgMapID = 0) override
    {
        return m_owner && m_owner->ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, m_msgMapId);
    }

private:
    CMessageMap* m_owner;
    DWORD m_msgMapId;
};

using CContainedWindow = CContainedWindowT<CWindow>;
