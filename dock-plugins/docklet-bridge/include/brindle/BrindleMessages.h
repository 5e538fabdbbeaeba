// The private messages between second-kind docklets (through Brindle) and the dock
// window, WM_USER + 300 to WM_USER + 314, and the records some of them pass by pointer.
// Included by Brindle and by the dock window.
#pragma once

#include <windows.h>

inline constexpr UINT WM_ZTDOCK_TICK = 0x52C;
inline constexpr UINT WM_ZTDOCK_REMOVEITEM = 0x52D;
inline constexpr UINT WM_ZTDOCK_REDRAW = 0x52E;
inline constexpr UINT WM_ZTDOCK_SETLABEL = 0x52F;
inline constexpr UINT WM_ZTDOCK_SETICON = 0x530;
inline constexpr UINT WM_ZTDOCK_SHELLMENU = 0x531;
inline constexpr UINT WM_ZTDOCK_ANIMATE = 0x532;
inline constexpr UINT WM_ZTDOCK_SETINDICATOR = 0x533;
inline constexpr UINT WM_ZTDOCK_GETRECT = 0x534;
// 0x535 and 0x536 are unused.
inline constexpr UINT WM_ZTDOCK_SELECTIMAGE = 0x537;
inline constexpr UINT WM_ZTDOCK_RESCANDOCKLETS = 0x538;
inline constexpr UINT WM_ZTDOCK_ADDITEM = 0x539;
inline constexpr UINT WM_ZTDOCK_LOADIMAGE = 0x53A;
inline constexpr UINT WM_ZTDOCK_FIRST = WM_ZTDOCK_TICK;
inline constexpr UINT WM_ZTDOCK_LAST = WM_ZTDOCK_LOADIMAGE;

// Asked of a docklet window made by Brindle: whether it is inside a sent-message call.
inline constexpr UINT WM_VODOCKLET_ISINSEND = 0x554;

// lParam of WM_ZTDOCK_SHELLMENU; path is 8-bit text in the system code page.
struct ZTDockShellMenuRequest {
    HMENU menu;
    const char* path;
};

// lParam of WM_ZTDOCK_SELECTIMAGE; outPath (may be null) receives the chosen path in the
// system code page, at most 390 bytes with the terminator.
struct ZTDockSelectImageRequest {
    HINSTANCE docklet;
    HWND owner;
    char* outPath;
};

// lParam of WM_ZTDOCK_ADDITEM, sent by the add-docklet dialog: the docklet library's full
// path and the new item's name.
struct ZTDockAddItemRequest {
    const wchar_t* path;
    const wchar_t* name;
};
