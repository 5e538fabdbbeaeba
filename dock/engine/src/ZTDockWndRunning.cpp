// Running programs: the scan on timer 33 that takes away the items of windows closed while
// they were in the dock, lights the running indicators of shortcuts, takes away
// new-application icons whose program has ended and adds one for a newly started program;
// and the item made from a path, which the add-docklet dialog uses too.
#include <windows.h>

#include <vector>

#include "engine/AppLock.h"
#include "engine/DockDialogs.h"
#include "engine/Launch.h"
#include "engine/MinimizeRules.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemWnd.h"
#include "engine/ZTDockWnd.h"
#include "engine/ZTItemOperation.h"
#include "foundation/ParserINI.h"
#include "foundation/ShellItems.h"
#include "foundation/ShellPaths.h"
#include "foundation/ZTDockOptions.h"

namespace {

// An item properties dialog showing the item is closed before the item goes.
void CloseItemProperties(tolvane::DockDialogs* dialogs, ZTDockItem* item)
{
    if (!dialogs || dialogs->ItemPropertiesItem() != item)
        return;
    if (HWND dialog = dialogs->ItemPropertiesWindow())
        ::SendMessageW(dialog, WM_CLOSE, 0, 0);
}

} // namespace

void ZTDockWnd::RunningScan()
{
    RemoveClosedWindowItems();
    ProcessMap running;
    ScanProcesses(running);
    UpdateRunningIndicators(running);
    AddNewApplication(running);
}

void ZTDockWnd::RemoveClosedWindowItems()
{
    // A dragged item stands as a gap, and a slide or grow in progress owns the row's one
    // removal: the next scan looks again.
    if (IsDragging() || (state & (tolvane::StateSlideOut | tolvane::StateGrowIn)))
        return;
    for (int i = 0; i < count; ++i) {
        auto* item = dynamic_cast<ZTDockItemWnd*>(items[static_cast<size_t>(i)]);
        // A window closed while it sat in the dock (its program ended, or the item's menu
        // closed it) has nothing left to restore: its picture goes, one item per scan.
        if (item && item->minimizedWindow && !::IsWindow(item->minimizedWindow)) {
            StartRestoreSlide(item);
            return;
        }
    }
}

void ZTDockWnd::ScanProcesses(ProcessMap& map)
{
    for (const CString& name : tolvane::ListProcessPaths()) {
        if (name.IsEmpty() || EndsWithNoCase(name, L".tmp"))
            continue;
        CString path = name;
        NormalizeNtPath(path);
        map[tolvane::UpperPathKey(path)] = path;
    }
}

void ZTDockWnd::UpdateRunningIndicators(ProcessMap& map)
{
    std::vector<CString> found;
    for (int i = 0; i < count; ++i) {
        ZTDockItem* item = items[static_cast<size_t>(i)];
        if (item->type != 0 || item->linkKey.IsEmpty())
            continue;
        if (map.count(item->linkKey)) {
            if (!item->running) {
                item->running = true;
                redraw = 1;
            }
            found.push_back(item->linkKey);
            continue;
        }
        if (item->running) {
            item->running = false;
            redraw = 1;
        }
        if (!item->savable) {
            // A new-application icon that was not kept goes with its program.
            CloseItemProperties(Dialogs(), item);
            SlideOut(i);
        }
    }
    for (const CString& key : found)
        map.erase(key);
}

void ZTDockWnd::AddNewApplication(ProcessMap& map)
{
    if (!options->newApplications || mouseLockCount > 0 || (state & (tolvane::StateSlideOut | tolvane::StateGrowIn)))
        return;
    for (const auto& [key, path] : map) {
        if (IsExcluded(key, 0) || state != 0)
            continue;
        const int index = tolvane::NewIconInsertIndex(options->newIconsPosition, count, minimizedCount);
        if (ZTDockItem* item = AddItemFromPath(index, 0, path, path)) {
            item->sameInstance = true;
            item->savable = false;
            return; // at most one new icon per scan
        }
    }
}

ZTDockItem* ZTDockWnd::AddItemFromPath(int index, int kind, const wchar_t* name, const wchar_t* path)
{
    ZTDockItem* item = CreateItem(index, kind, true);
    if (!item)
        return nullptr;
    const CString nameText(name ? name : L"");
    const CString pathText(path ? path : L"");
    wchar_t display[ShellNameLength] = {};
    GetDisplayNameOfPath(nameText, display);
    ZParserINI::Section section(L"ZTDockItem");
    tolvane::FillPathSection(section, nameText, pathText, display, options->GetDockletsFolder());
    item->LoadFromSection(&section);
    item->visible = true;
    item->keepAspect = true;
    item->Initialize();
    if (!item->HasOperation(tolvane::ZTItemOpBounce::kind) && options->itemAnimationNew && kind != 2)
        item->AddOperation(new tolvane::ZTItemOpBounce(item, 1), tolvane::ZTItemOpBounce::kind, true);
    return item;
}
