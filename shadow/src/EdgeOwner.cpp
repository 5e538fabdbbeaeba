// The hidden owner of the edge windows.
#include "EdgeOwner.h"

#include "State.h"

namespace {
HWND g_edgeOwner = nullptr;
}  // namespace

HWND EdgeOwnerWindow() {
    if (g_edgeOwner && IsWindow(g_edgeOwner))
        return g_edgeOwner;
    // A system class: the program registers only its two own, and this window needs no
    // procedure of its own.
    g_edgeOwner = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "Static", "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                  nullptr, g_state.instance, nullptr);
    if (!g_edgeOwner)
        return nullptr;
    // One of the program's own windows: the hook library and the window filter pass it by.
    SetWindowLongPtrA(g_edgeOwner, GWLP_USERDATA, static_cast<LONG_PTR>(kOwnWindowMarker));
    // Below every window before it owns any edge: moved later, it would take them along.
    SetWindowPos(g_edgeOwner, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return g_edgeOwner;
}

void DestroyEdgeOwner() {
    if (g_edgeOwner && IsWindow(g_edgeOwner))
        DestroyWindow(g_edgeOwner);
    g_edgeOwner = nullptr;
}
