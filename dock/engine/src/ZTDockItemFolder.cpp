// The folder item (see ZTDockItemFolder.h).
#include "engine/ZTDockItemFolder.h"

#include <shlwapi.h>

#include <string>
#include <vector>

#include "engine/ForegroundMenu.h"
#include "engine/Launch.h"
#include "engine/ZTDock.h"
#include "foundation/ShellIcons.h"
#include "foundation/ShellPaths.h"
#include "foundation/ZTDockOptions.h"

namespace {

// The command ids of every folder menu come from one counter. WM_COMMAND carries only the low
// word of an id, so ids stop at 0xFFFF.
int nextCommandId = 1;
constexpr int lastCommandId = 0xFFFF;
constexpr int maxNameLength = 390;
// The one entry of a sub-menu that has not been opened yet.
constexpr wchar_t kPlaceholder[] = L"..";

Gdiplus::Bitmap* SmallShellIcon(const CString& path)
{
    return LoadShellIconBitmap(path, 16, 16);
}

// Closes a find handle at the end of the scope.
class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle(handle) {}
    ~FindHandle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            FindClose(handle);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    bool Valid() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle; }

private:
    HANDLE handle;
};

} // namespace

ZTDockItemFolder::ZTDockItemFolder(tolvane::ZTDock* dock) : ZTDockItem(dock)
{
    type = 6;
}

ZTDockItemFolder::ZTDockItemFolder(const ZTDockItemFolder& other) : ZTDockItem(other) {}

int ZTDockItemFolder::NextCommandId()
{
    return nextCommandId;
}

void ZTDockItemFolder::SetNextCommandId(int id)
{
    nextCommandId = id;
}

ZTDockItem* ZTDockItemFolder::Clone()
{
    return new ZTDockItemFolder(*this);
}

void ZTDockItemFolder::FillMenu(const wchar_t* folder, CZTMenu& menu, int firstId)
{
    if (firstId == lastCommandId)
        nextCommandId = 1;
    const CString base(folder ? folder : L"");

    std::vector<CString> subfolders, files;
    WIN32_FIND_DATAW found;
    FindHandle find(FindFirstFileW(base + L"/*.*", &found));
    if (find.Valid()) {
        do {
            const CString name(found.cFileName);
            if (name == L"." || name == L"..")
                continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                subfolders.push_back(name);
            else
                files.push_back(name);
        } while (FindNextFileW(find.Get(), &found));
    }

    menu.SetTitle(base);
    ZTDockOptions* options = Options();
    auto takeId = [](UINT_PTR& id) {
        if (nextCommandId > lastCommandId)
            return false;
        id = static_cast<UINT_PTR>(nextCommandId++);
        return true;
    };
    UINT_PTR id;
    if (options && options->showInExplorer && takeId(id)) {
        menu.AppendItem(MF_STRING, id, options->showInExplorerLabel, SmallShellIcon(base));
        if (takeId(id))
            menu.AppendItem(MF_SEPARATOR, id, nullptr, nullptr);
    }

    for (const CString& name : subfolders) {
        const CString path = base + L"/" + name;
        auto* sub = new CZTMenu;
        sub->CreatePopupMenu();
        sub->SetTitle(path);
        sub->AppendItem(MF_STRING, 0, kPlaceholder, nullptr);
        menu.AppendItem(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), name, SmallShellIcon(path));
    }

    const bool hideExtension = options && options->hideFileExtension;
    const bool onlyRegistered = options && options->onlyRegistered;
    for (const CString& file : files) {
        const CString name = file.GetLength() > maxNameLength ? file.Left(maxNameLength) : file;
        const CString path = base + L"/" + name;
        CString shown = name;
        if (hideExtension) {
            const wchar_t* extension = PathFindExtensionW(name);
            if (onlyRegistered && !IsRegisteredClass(extension))
                continue;
            PathRemoveExtensionW(shown.GetBuffer(shown.GetLength() + 1));
            shown.ReleaseBuffer();
            if (shown.IsEmpty())
                shown = name; // ".profile" and the like are all extension: keep the name
        }
        if (!takeId(id))
            break;
        // The shown name may lack the extension; the record keeps the real one for the launch.
        menu.AppendItem(MF_STRING, id, shown, SmallShellIcon(path), name);
    }

    if (subfolders.empty() && files.empty())
        menu.AppendItem(MF_STRING, 0, L"Empty", nullptr);
}

bool ZTDockItemFolder::OnMouseEvent(int event, int x, int y, int* handled)
{
    if (handled)
        *handled = 0;
    const bool exists = PathFileExistsW(GetShellPath()) != FALSE;
    if (event == 0)
        return exists && ZTDockItem::OnMouseEvent(event, x, y, handled);
    if (event != 3)
        return ZTDockItem::OnMouseEvent(event, x, y, handled);
    if (!exists)
        return false;

    if (dock)
        dock->LockMouse();
    if (handled)
        *handled = 1;
    folderMenu.Destroy();
    folderMenu.CreatePopupMenu();
    FillMenu(GetShellPath(), folderMenu, lastCommandId);
    pendingCommand = 0;
    if (dock) {
        dock->menuItemIndex = index;
        HWND dockWindow = dock->GetWindowHandle();
        const UINT chosen = static_cast<UINT>(tolvane::TrackForegroundMenu(
            folderMenu.GetHandle(), TPM_LEFTBUTTON | TPM_RETURNCMD, ClampToWorkArea(x, y), y, dockWindow));
        if (dock->mouseLockCount > 0)
            --dock->mouseLockCount;
        // The chosen entry reaches the dock window as its command, as from any menu. The menu
        // answers that one command only: the ids of a closed folder menu are taken by the
        // item's other menus.
        if (chosen != 0 && dockWindow && PostMessageW(dockWindow, WM_COMMAND, chosen, 0))
            pendingCommand = chosen;
    }
    if (pendingCommand == 0)
        folderMenu.Destroy();
    return true;
}

LRESULT ZTDockItemFolder::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Only items whose data is a record of these menus: another menu's owner-drawn item (a
    // shell extension's) may carry the same id.
    case WM_DRAWITEM:
        if (auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam); draw && draw->CtlType == ODT_MENU) {
            CZTMenu* owner = folderMenu.FindRecordOwner(draw->itemData);
            if (owner && owner->GetHandle() == reinterpret_cast<HMENU>(draw->hwndItem))
                owner->DrawItem(draw);
        }
        return 0;
    case WM_MEASUREITEM:
        if (auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam); measure && measure->CtlType == ODT_MENU) {
            if (CZTMenu* owner = folderMenu.FindRecordOwner(measure->itemData))
                owner->MeasureItem(measure);
        }
        return 0;
    case WM_COMMAND: {
        // Only the entry chosen from the menu that just closed.
        if (pendingCommand == 0 || wParam != pendingCommand || lParam != 0)
            return 0;
        pendingCommand = 0;
        const LRESULT answer = OnCommand(wParam, lParam);
        folderMenu.Destroy();
        return answer;
    }
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

LRESULT ZTDockItemFolder::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0 || wParam >= 0x10000 || !folderMenu.IsMenu())
        return 0;
    const UINT id = static_cast<UINT>(wParam);
    wchar_t text[maxNameLength + 1];
    if (folderMenu.GetItemText(id, text, maxNameLength + 1, MF_BYCOMMAND) == 0)
        return 0;
    CZTMenu* held = folderMenu.GetItemOwner(id, MF_BYCOMMAND);
    CZTMenu* owner = held ? held : &folderMenu;

    CString path;
    ZTDockOptions* options = Options();
    const bool explorerItem = options && options->showInExplorer &&
                              GetMenuItemID(owner->GetHandle(), 0) == id;
    if (explorerItem) {
        path = owner->GetTitle();
    } else {
        const CString fileName = folderMenu.GetItemFileName(id, MF_BYCOMMAND);
        path = owner->GetTitle() + L"\\" + (fileName.IsEmpty() ? CString(text) : fileName);
    }
    const int launched = tolvane::Launch(path, L"", L"", 1);
    // An id of these menus is never passed on as a shell verb, launched or not.
    return held ? 1 : launched;
}

void ZTDockItemFolder::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    if (!folderMenu.IsMenu())
        return;
    CZTMenu* opening = folderMenu.FindMenu(reinterpret_cast<HMENU>(wParam));
    if (!opening || !opening->IsMenu() || !opening->GetParent() ||
        GetMenuItemCount(opening->GetHandle()) != 1)
        return;
    // A filled sub-menu may hold one entry too (a lone file or sub-folder): only the
    // placeholder marks one that never opened.
    wchar_t only[3] = {};
    if (opening->GetSubMenu(0, MF_BYPOSITION) || GetMenuItemID(opening->GetHandle(), 0) != 0 ||
        opening->GetItemText(0, only, 3, MF_BYPOSITION) != 2 || std::wstring(only) != kPlaceholder)
        return;
    // The placeholder goes; the sub-menu fills once, continuing the command ids.
    opening->RemoveItem(0, MF_BYPOSITION);
    CZTMenu* parent = opening->GetParent();
    wchar_t text[maxNameLength + 1];
    parent->GetItemText(LOWORD(lParam), text, maxNameLength + 1, MF_BYPOSITION);
    FillMenu(parent->GetTitle() + L"\\" + text, *opening, 0);
}
