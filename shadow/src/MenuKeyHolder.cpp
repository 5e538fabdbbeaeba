#include "MenuKeyHolder.h"

MenuKeyHolder::MenuKeyHolder(HWND owner, POINT at)
    : window_(CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "Static", "", WS_POPUP, at.x, at.y - 1, 1, 1, owner,
                              nullptr, GetModuleHandleA(nullptr), nullptr)) {
    if (window_) {
        ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
    } else {
        // Without it the owner takes the foreground, which may leave the keys where they were.
        SetForegroundWindow(owner);
    }
}

MenuKeyHolder::~MenuKeyHolder() {
    if (window_)
        DestroyWindow(window_);
}
