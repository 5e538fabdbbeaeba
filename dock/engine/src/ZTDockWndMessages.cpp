// The dock window's messages from outside its own input: the hook library's and the shell's
// registered messages, the private messages of second-kind docklets and of the add-docklet
// dialog, menu forwarding to the shell menu and the item, and the session's end.
#include <string>

#include "brindle/DockRequest.h"
#include "engine/DockDialogs.h"
#include "engine/DockMessageRules.h"
#include "engine/DockletText.h"
#include "engine/SenderMemory.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemDocklet.h"
#include "engine/ZTDockWnd.h"
#include "engine/ZTItemOperation.h"
#include "foundation/ImageLoad.h"
#include "foundation/ZTDockOptions.h"

using namespace tolvane;

namespace {

constexpr WPARAM kShellFlash = 0x8006; // HSHELL_FLASH
// The item kinds the add-docklet dialog adds: second-kind and first-kind docklets.
constexpr WPARAM kSecondKindDocklet = 4;
constexpr WPARAM kFirstKindDocklet = 5;

// Whether a request comes from this process: it was announced by a sender here (a docklet
// through Brindle, a dialog of the dock, a minimized-window item). Another program's request
// is refused whatever it carries: an address of that program may well be committed here too,
// and reading or writing through it would change the dock's own memory.
bool FromThisProcess(UINT message, LPARAM lParam)
{
    return brindle::IsAnnouncedDockRequest(message, lParam);
}

// A docklet's 8-bit text, read only when it is one in this process's memory.
const char* SenderText(UINT message, LPARAM lParam)
{
    const auto* text = reinterpret_cast<const char*>(lParam);
    return FromThisProcess(message, lParam) && IsReadableText(text) ? text : nullptr;
}

} // namespace

LRESULT ZTDockWnd::OnQueryEndSession(UINT, WPARAM, LPARAM, BOOL&)
{
    // The dock ends now, even if the session's end is cancelled later.
    Shutdown();
    return 1;
}

LRESULT ZTDockWnd::OnHookMinimizeMessage(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    return OnHookMinimize(reinterpret_cast<HWND>(wParam), static_cast<int>(lParam));
}

LRESULT ZTDockWnd::OnHookQuery(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    return AnswerHookQuery(wParam, lParam, state, options->minimizeToDock);
}

LRESULT ZTDockWnd::OnShellHook(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    HWND window = reinterpret_cast<HWND>(lParam);
    if (wParam != kShellFlash || !window || minimizedCount <= 0)
        return 0;
    // A flashing window minimized into the dock bounces its item once.
    ZTDockItem* item = ItemByWindow(window);
    if (item && !item->HasOperation(ZTItemOpBounce::kind))
        item->AddOperation(new ZTItemOpBounce(item, 1), ZTItemOpBounce::kind, true);
    return 0;
}

// Any program may send these messages, but every one of them is a request of the dock's own
// process: of its docklets (through Brindle) and dialogs, and of its minimized-window items.
// So a request is served only when it was announced in this process: another program can
// neither remove, bounce or light the user's items nor hand the dock a pointer, which means
// nothing here. A pointer is then used only after it is found to lie in readable (or
// writable) memory. A refused request answers 0.
LRESULT ZTDockWnd::OnDockMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    const INT_PTR id = static_cast<INT_PTR>(wParam);
    switch (message) {
    case WM_ZTDOCK_REMOVEITEM: {
        if (!FromThisProcess(message, lParam))
            return 0;
        const bool started = SlideOut(static_cast<int>(lParam));
        if (started && wParam == 1)
            --minimizedCount;
        return started ? 1 : 0;
    }
    case WM_ZTDOCK_REDRAW:
        return FromThisProcess(message, lParam) && RedrawItem(id) ? 1 : 0;
    case WM_ZTDOCK_SETLABEL: {
        const char* text = ItemById(id) ? SenderText(message, lParam) : nullptr;
        return text && RenameItem(id, tolvane::FromDockletAnsi(text)) ? 1 : 0;
    }
    case WM_ZTDOCK_SETICON: {
        const char* path = ItemById(id) ? SenderText(message, lParam) : nullptr;
        return path && SetItemIcon(id, tolvane::FromDockletAnsi(path)) ? 1 : 0;
    }
    case WM_ZTDOCK_SHELLMENU: {
        ZTDockItem* item = ItemById(id);
        const auto* request = reinterpret_cast<const ZTDockShellMenuRequest*>(lParam);
        if (!item || !FromThisProcess(message, lParam) || !IsReadableMemory(request, sizeof(*request)))
            return 0;
        if (request->path && !IsReadableText(request->path))
            return 0;
        item->SetLink(tolvane::FromDockletAnsi(request->path));
        // The docklet item keeps a copy of a valid menu for its context menu.
        if (auto* docklet = dynamic_cast<ZTDockItemDocklet*>(item))
            docklet->SetDockletMenu(request->menu);
        return 1;
    }
    case WM_ZTDOCK_ANIMATE:
        return FromThisProcess(message, lParam) && Bounce(id, false) ? 1 : 0;
    case WM_ZTDOCK_SETINDICATOR:
        return FromThisProcess(message, lParam) && SetItemIndicator(id, lParam != 0) ? 1 : 0;
    case WM_ZTDOCK_GETRECT: {
        // The rectangle is written only for a known item, and only into this process's memory;
        // an unknown id answers whether the dock is shown.
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!FromThisProcess(message, lParam) || (ItemById(id) && !IsWritableMemory(out, sizeof(RECT))))
            return 0;
        return GetItemRect(id, out) ? 1 : 0;
    }
    case WM_ZTDOCK_SELECTIMAGE:
        if (!FromThisProcess(message, lParam))
            return 0;
        return SelectImage(reinterpret_cast<const ZTDockSelectImageRequest*>(lParam));
    case WM_ZTDOCK_ADDITEM: {
        // Only the docklet kinds: shortcuts, folders and separators are the user's own to add.
        const auto* request = reinterpret_cast<const ZTDockAddItemRequest*>(lParam);
        if ((wParam != kSecondKindDocklet && wParam != kFirstKindDocklet) || !FromThisProcess(message, lParam) ||
            !IsReadableMemory(request, sizeof(*request)) || !IsReadableText(request->path) ||
            (request->name && !IsReadableText(request->name)))
            return 0;
        ZTDockItem* added = AddItemFromPath(count, static_cast<int>(wParam), request->name, request->path);
        SaveIfAutoSave(true, true);
        return added ? 1 : 0;
    }
    case WM_ZTDOCK_LOADIMAGE: {
        const auto* path = reinterpret_cast<const wchar_t*>(lParam);
        if (!FromThisProcess(message, lParam) || !IsReadableText(path))
            return 0;
        // The sender owns and deletes the bitmap.
        return reinterpret_cast<LRESULT>(LoadItemImage(path, 0, 0));
    }
    default: // 0x535, 0x536 and 0x538 have no handler here; they still count as handled.
        return 0;
    }
}

LRESULT ZTDockWnd::SelectImage(const ZTDockSelectImageRequest* request)
{
    DockDialogs* chooser = Dialogs();
    if (!chooser || !IsReadableMemory(request, sizeof(*request)))
        return 0;
    if (request->outPath && !IsWritableMemory(request->outPath, kDockletTextBytes))
        return 0;
    CString chosen;
    // A library docklet's request never browses, whether or not it names its library.
    if (!chooser->ChooseImage(request->owner, request->docklet, false, chosen))
        return 0;
    redraw = 1;
    if (!request->outPath)
        return 1;
    // A path that does not fit the docklet's 390 bytes leaves an empty text and answers 0.
    return CopyPathToDockletBuffer(chosen, request->outPath) ? 1 : 0;
}

void ZTDockWnd::ForwardMenuMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (shellMenu3) {
        LRESULT ignored = 0;
        shellMenu3->HandleMenuMsg2(message, wParam, lParam, &ignored);
    } else if (shellMenu2) {
        shellMenu2->HandleMenuMsg(message, wParam, lParam);
    }
    if (ZTDockItem* item = GetItem(menuItemIndex))
        item->HandleMessage(message, wParam, lParam);
}

LRESULT ZTDockWnd::OnInitMenuPopup(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    ::SetCursor(arrowCursor);
    ForwardMenuMessage(message, wParam, lParam);
    return 0;
}

LRESULT ZTDockWnd::OnMenuItemMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    ForwardMenuMessage(message, wParam, lParam);
    return 1;
}

void ZTDockWnd::SetShellMenuHandler(int kind, IContextMenu* menu)
{
    auto keep = [menu](auto*& slot, REFIID iid) {
        if (slot) {
            slot->Release();
            slot = nullptr;
        }
        if (menu)
            menu->QueryInterface(iid, reinterpret_cast<void**>(&slot));
    };
    if (kind == 2)
        keep(shellMenu2, IID_IContextMenu2);
    else if (kind == 3)
        keep(shellMenu3, IID_IContextMenu3);
}
