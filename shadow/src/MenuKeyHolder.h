// A one-pixel window that holds the foreground, and with it the keyboard, while a menu of
// the hidden main window is open.
#pragma once
#include <windows.h>

// The menu's keys (Esc, the arrows, the items' letters) go to the foreground window's
// thread. The main window is hidden, and a hidden window may be made the foreground without
// getting the keyboard (Wine leaves it with the window the user had before, so the keys
// would be typed there). This topmost tool window, shown at a point the menu covers, takes
// the foreground for as long as it lives; the destructor destroys it.
class MenuKeyHolder {
public:
    MenuKeyHolder(HWND owner, POINT at);
    ~MenuKeyHolder();
    MenuKeyHolder(const MenuKeyHolder&) = delete;
    MenuKeyHolder& operator=(const MenuKeyHolder&) = delete;

private:
    HWND window_;
};
