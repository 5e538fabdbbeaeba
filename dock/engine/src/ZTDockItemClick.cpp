// What a plain item does when it is clicked or when files are dragged over and dropped on
// it: launch its target or bring a running instance forward, show its context menu, hand
// dropped files to its target.
#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <vector>

#include "engine/CZTMenu.h"
#include "engine/ForegroundMenu.h"
#include "engine/HookLibraryCalls.h"
#include "engine/Launch.h"
#include "engine/MenuMnemonics.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "foundation/ShellItems.h"

namespace {

// Releases one mouse lock of the dock when the scope ends.
class MouseLock {
public:
    explicit MouseLock(tolvane::ZTDock* dock) : dock(dock)
    {
        if (dock)
            dock->LockMouse();
    }
    ~MouseLock()
    {
        if (dock && dock->mouseLockCount > 0)
            --dock->mouseLockCount;
    }
    MouseLock(const MouseLock&) = delete;
    MouseLock& operator=(const MouseLock&) = delete;

private:
    tolvane::ZTDock* dock;
};

// The name as one argument: quoted when it holds a blank, so that it stays one.
CString ArgumentOf(const CString& name)
{
    if (name.Find(L' ') < 0)
        return name;
    return L"\"" + name + L"\"";
}

} // namespace

bool ZTDockItem::OnMouseEvent(int event, int x, int y, int* handled)
{
    if (handled)
        *handled = 0;
    if (event == 0) {
        const CString path = GetShellPath();
        if (path.IsEmpty())
            return false;
        if (sameInstance) {
            if (HWND running = tolvane::FindProgramMainWindow(path)) {
                WINDOWPLACEMENT placement{};
                placement.length = sizeof(placement);
                if (GetWindowPlacement(running, &placement) && placement.showCmd == SW_SHOWMINIMIZED) {
                    placement.showCmd = SW_SHOWNORMAL;
                    // Some systems refuse another program's placement; the show command
                    // alone still brings the window back.
                    if (!SetWindowPlacement(running, &placement))
                        ShowWindow(running, SW_SHOWNORMAL);
                }
                if (dock) {
                    dock->SetWindowToActivate(running);
                    dock->ActivateWindow(running);
                }
                return false;
            }
        }
        int launched = 0;
        {
            // The magnification stays where the pointer is while the launch starts.
            MouseLock lock(dock);
            launched = tolvane::Launch(linkExpanded, arguments, workFolder, showCommand);
        }
        if (!launched)
            return false;
        if (dock)
            dock->SetWindowToActivate(dock->GetWindowHandle());
        return true;
    }
    if (event != 1 || !dock)
        return false;

    if (shellMenu) {
        shellMenu->Release();
        shellMenu = nullptr;
    }
    HWND dockWindow = dock->GetWindowHandle();
    tolvane::hooks::SuspendMinimizeReports();
    HMENU menu = ::CreatePopupMenu();
    {
        MouseLock lock(dock);
        BuildContextMenu(menu);
        tolvane::SpreadMenuMnemonics(menu);
        dock->menuItemIndex = index;
        // The chosen command reaches the dock window later as WM_COMMAND.
        tolvane::TrackForegroundMenu(menu, TPM_RIGHTBUTTON, ClampToWorkArea(x, y), y, dockWindow);
    }
    tolvane::hooks::ResumeMinimizeReports();
    dock->SetWindowToActivate(dockWindow);
    dock->SetShellMenuHandler(2, nullptr);
    dock->SetShellMenuHandler(3, nullptr);
    DestroySubMenus(menu);
    DestroyMenu(menu);
    return true;
}

bool ZTDockItem::AcceptsDrop(IDataObject* data)
{
    if (!data)
        return false;
    const CString path = GetShellPath();
    if (path.IsEmpty() || PathIsURLW(path))
        return false;
    IDropTarget* target = nullptr;
    HWND owner = dock ? dock->GetWindowHandle() : nullptr;
    if (FAILED(GetShellUIObject(owner, path, IID_IDropTarget, reinterpret_cast<void**>(&target))) || !target)
        return false;
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (FAILED(target->DragEnter(data, 0, POINTL{cursor.x, cursor.y}, &effect)))
        effect = DROPEFFECT_NONE;
    else
        target->DragLeave();
    target->Release();
    return effect != DROPEFFECT_NONE;
}

bool ZTDockItem::DropFiles(HDROP drop)
{
    const UINT files = drop ? DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) : 0;
    if (files == 0)
        return false;
    // Every name whole and quoted when it holds a blank, each followed by one blank.
    CString list;
    for (UINT i = 0; i < files; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::vector<wchar_t> name(length + 1, L'\0');
        DragQueryFileW(drop, i, name.data(), length + 1);
        list += ArgumentOf(CString(name.data()));
        list += L" ";
    }
    tolvane::Launch(GetShellPath(), list, workFolder, showCommand);
    return true;
}
