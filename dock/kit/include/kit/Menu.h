// Menu wrappers: CMenu owns its menu handle and destroys it with itself; CMenuHandle
// only refers to one (a sub-menu, or a menu someone else owns).
#pragma once

#include <windows.h>

#include "kit/Module.h"
#include "kit/String.h"

// Puts the Win32 menu calls behind one handle, with t_bManaged deciding at compile time whether
// the destructor and Attach destroy that handle. The create and load methods pass their new handle
// through Attach, so an owning wrapper gives up its old menu there and holds null after a failed
// call. The item methods hand m_hMenu to the system, whose return values tell the caller about a
// failure.
template <bool t_bManaged>
class CMenuT
{
public:
    HMENU m_hMenu = nullptr;

    // Not explicit, so a raw handle converts by itself; in an owning wrapper that conversion also
    // takes over the duty to destroy the menu.
    CMenuT(HMENU menu = nullptr) noexcept : m_hMenu(menu) {}
    // Two owning copies would destroy the same menu twice. No move exists either, so ownership
    // passes on through Detach and Attach.
    CMenuT(const CMenuT&) = delete;
    CMenuT& operator=(const CMenuT&) = delete;
    ~CMenuT()
    {
        if (t_bManaged && m_hMenu) {
            ::DestroyMenu(m_hMenu);
        }
    }

    CMenuT& operator=(HMENU menu) noexcept
    {
        Attach(menu);
        return *this;
    }
    operator HMENU() const noexcept { return m_hMenu; }
    bool IsNull() const noexcept { return m_hMenu == nullptr; }
    BOOL IsMenu() const noexcept { return ::IsMenu(m_hMenu); }

    // Takes the handle (an owning wrapper destroys what it held before).
    void Attach(HMENU menu) noexcept
    {
        // Attaching the handle already held must not destroy it, since the wrapper goes on using
        // it.
        if (t_bManaged && m_hMenu && m_hMenu != menu) {
            ::DestroyMenu(m_hMenu);
        }
        m_hMenu = menu;
    }
    // Leaves null behind, so the destructor has nothing to destroy and the caller now answers for
    // the menu.
    HMENU Detach() noexcept
    {
        HMENU menu = m_hMenu;
        m_hMenu = nullptr;
        return menu;
    }

    BOOL CreateMenu() noexcept
    {
        Attach(::CreateMenu());
        return m_hMenu != nullptr;
    }
    BOOL CreatePopupMenu() noexcept
    {
        Attach(::CreatePopupMenu());
        return m_hMenu != nullptr;
    }
    // From the module's current resource instance.
    BOOL LoadMenu(UINT id) noexcept
    {
        Attach(::LoadMenuW(kit::GetModule().GetResourceInstance(), MAKEINTRESOURCEW(id)));
        return m_hMenu != nullptr;
    }
    // Destroys the menu whatever t_bManaged says, so a CMenuHandle can do it too. The handle is
    // cleared even when the call fails, which keeps the destructor from trying again.
    BOOL DestroyMenu() noexcept
    {
        if (!m_hMenu) {
            return FALSE;
        }
        BOOL destroyed = ::DestroyMenu(m_hMenu);
        m_hMenu = nullptr;
        return destroyed;
    }

    // The sub-menu at a position, never owned by the wrapper that answers it.
    HMENU GetSubMenu(int position) const noexcept { return ::GetSubMenu(m_hMenu, position); }
    int GetMenuItemCount() const noexcept { return ::GetMenuItemCount(m_hMenu); }
    // The system answers (UINT)-1 for an item that opens a sub-menu, as such an item has no
    // command id.
    UINT GetMenuItemID(int position) const noexcept { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT item, UINT flags) const noexcept { return ::GetMenuState(m_hMenu, item, flags); }
    int GetMenuString(UINT item, CString& text, UINT flags) const
    {
        // The first call, without a buffer, only measures. For "Open" it answers 4, so 5
        // characters are requested to leave room for the terminating null.
        int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
        int copied = length > 0 ? ::GetMenuStringW(m_hMenu, item, text.GetBuffer(length + 1), length + 1, flags) : 0;
        text.ReleaseBuffer(copied);
        return copied;
    }
    BOOL GetMenuItemInfo(UINT item, BOOL byPosition, MENUITEMINFOW* info) const noexcept
    {
        return ::GetMenuItemInfoW(m_hMenu, item, byPosition, info);
    }
    BOOL SetMenuItemInfo(UINT item, BOOL byPosition, const MENUITEMINFOW* info) noexcept
    {
        return ::SetMenuItemInfoW(m_hMenu, item, byPosition, info);
    }

    BOOL AppendMenu(UINT flags, UINT_PTR idOrSubMenu = 0, LPCWSTR text = nullptr) noexcept
    {
        return ::AppendMenuW(m_hMenu, flags, idOrSubMenu, text);
    }
    // Adds MF_POPUP itself. The sub-menu then goes down with its parent, so an owning wrapper must
    // Detach it first.
    BOOL AppendMenu(UINT flags, HMENU subMenu, LPCWSTR text) noexcept
    {
        return ::AppendMenuW(m_hMenu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu), text);
    }
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu = 0, LPCWSTR text = nullptr) noexcept
    {
        return ::InsertMenuW(m_hMenu, position, flags, idOrSubMenu, text);
    }
    BOOL InsertMenuItem(UINT item, BOOL byPosition, const MENUITEMINFOW* info) noexcept
    {
        return ::InsertMenuItemW(m_hMenu, item, byPosition, info);
    }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu = 0, LPCWSTR text = nullptr) noexcept
    {
        return ::ModifyMenuW(m_hMenu, position, flags, idOrSubMenu, text);
    }
    // Takes a sub-menu out without destroying it, whereas DeleteMenu destroys it along with the
    // item.
    BOOL RemoveMenu(UINT position, UINT flags) noexcept { return ::RemoveMenu(m_hMenu, position, flags); }
    BOOL DeleteMenu(UINT position, UINT flags) noexcept { return ::DeleteMenu(m_hMenu, position, flags); }
    UINT EnableMenuItem(UINT item, UINT enable) noexcept { return ::EnableMenuItem(m_hMenu, item, enable); }
    DWORD CheckMenuItem(UINT item, UINT check) noexcept { return ::CheckMenuItem(m_hMenu, item, check); }
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) noexcept
    {
        return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
    }
    BOOL SetMenuDefaultItem(UINT item = static_cast<UINT>(-1), BOOL byPosition = FALSE) noexcept
    {
        return ::SetMenuDefaultItem(m_hMenu, item, byPosition);
    }

    // With TPM_RETURNCMD in flags the answer is the chosen command id, or 0 for no choice, rather
    // than a plain success value.
    BOOL TrackPopupMenu(UINT flags, int x, int y, HWND owner, const RECT* rect = nullptr) noexcept
    {
        return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner, rect);
    }
    BOOL TrackPopupMenuEx(UINT flags, int x, int y, HWND owner, TPMPARAMS* params = nullptr) noexcept
    {
        return ::TrackPopupMenuEx(m_hMenu, flags, x, y, owner, params);
    }
};

using CMenu = CMenuT<true>;
using CMenuHandle = CMenuT<false>;
