// The docklet requests that Brindle forwards to the dock window as synchronous private
// messages. Each does nothing and answers 0 once the library is disabled.
#include "BrindleModule.h"
#include "brindle/Brindle.h"
#include "brindle/BrindleMessages.h"
#include "brindle/DockRequest.h"

namespace {

LRESULT SendToDock(HWND dock, UINT message, WPARAM wParam, LPARAM lParam) {
    if (brindle::IsLibraryDisabled())
        return 0;
    // Announced, so that the dock reads the pointers in it: this docklet runs in its process.
    return brindle::SendDockRequest(dock, message, wParam, lParam);
}

}  // namespace

void __cdecl BrindleRedraw(HWND dock, INT_PTR itemId) {
    SendToDock(dock, WM_ZTDOCK_REDRAW, static_cast<WPARAM>(itemId), 0);
}

void __cdecl BrindleChangeLabel(HWND dock, INT_PTR itemId, const char* label) {
    SendToDock(dock, WM_ZTDOCK_SETLABEL, static_cast<WPARAM>(itemId), reinterpret_cast<LPARAM>(label));
}

void __cdecl BrindleChangeIcon(HWND dock, INT_PTR itemId, const char* imagePath) {
    SendToDock(dock, WM_ZTDOCK_SETICON, static_cast<WPARAM>(itemId), reinterpret_cast<LPARAM>(imagePath));
}

void __cdecl BrindleAnimateIcon(HWND dock, INT_PTR itemId) {
    SendToDock(dock, WM_ZTDOCK_ANIMATE, static_cast<WPARAM>(itemId), 0);
}

void __cdecl BrindleSetIndicator(HWND dock, INT_PTR itemId, BOOL on) {
    SendToDock(dock, WM_ZTDOCK_SETINDICATOR, static_cast<WPARAM>(itemId), static_cast<LPARAM>(on));
}

int __cdecl BrindleGetRect(HWND dock, INT_PTR itemId, RECT* out) {
    return static_cast<int>(
        SendToDock(dock, WM_ZTDOCK_GETRECT, static_cast<WPARAM>(itemId), reinterpret_cast<LPARAM>(out)));
}

void __cdecl BrindlePopupShellContextMenu(HWND dock, INT_PTR itemId, const char* path, HMENU menu) {
    ZTDockShellMenuRequest request{menu, path};
    SendToDock(dock, WM_ZTDOCK_SHELLMENU, static_cast<WPARAM>(itemId), reinterpret_cast<LPARAM>(&request));
}

int __cdecl BrindleSelectImageDialog(HINSTANCE docklet, HWND dock, HWND owner, char* outPath) {
    ZTDockSelectImageRequest request{docklet, owner, outPath};
    return static_cast<int>(SendToDock(dock, WM_ZTDOCK_SELECTIMAGE, reinterpret_cast<WPARAM>(owner),
                                       reinterpret_cast<LPARAM>(&request)));
}
