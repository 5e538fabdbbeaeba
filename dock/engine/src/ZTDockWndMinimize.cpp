// Minimizing into the dock: the hook library's minimize and restore reports, and the
// minimized-window item made from the reported window.
#include <windows.h>

#include <algorithm>

#include "engine/MinimizeRules.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockItemWnd.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ShellIcons.h"
#include "foundation/WindowUtils.h"
#include "foundation/ZTDockOptions.h"

namespace {

// A GDI+ helper window whose minimize is swallowed.
constexpr wchar_t kGdiplusHookClass[] = L"GDI+ Hook Window Class";

// The window's whole program path (a cut one would miss its exclusion); empty when it
// cannot be read.
CString ProgramPathOf(HWND window)
{
    return CString(GetWindowModulePath(window).c_str());
}

// A window minimized off-screen or of no size has nothing to picture.
bool HasUsableRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.right - rect.left >= 1 && rect.bottom - rect.top >= 1 && rect.right >= 0 && rect.bottom >= 0;
}

} // namespace

LRESULT ZTDockWnd::OnHookMinimize(HWND window, int showCommand)
{
    if (!options->minimizeToDock)
        return 0;
    if (window == m_hWnd)
        return 1;
    if (tolvane::IsMinimizeCommand(showCommand)) {
        if (TakeBackQueuedRestore(window))
            return 1;
        if ((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_MDICHILD) || ItemByWindow(window))
            return 0;
        CString windowClass;
        GetClassName(windowClass, window);
        if (windowClass == kGdiplusHookClass)
            return 1;
        const CString path = ProgramPathOf(window);
        if (path.IsEmpty() || IsExcluded(tolvane::UpperPathKey(path), 1))
            return 0;
        return CreateMinimizedItem(window, 2) ? 1 : 0;
    }
    if (showCommand == SW_RESTORE) {
        ZTDockItem* item = ItemByWindow(window);
        if (item && !StartRestoreSlide(item) && !IsLeaving(item) &&
            std::find(queuedRestores.begin(), queuedRestores.end(), window) == queuedRestores.end())
            queuedRestores.push_back(window); // another item slides or grows: this one waits
    }
    return 0;
}

bool ZTDockWnd::StartRestoreSlide(ZTDockItem* item)
{
    if (!SlideOut(item->index))
        return false;
    item->visible = false;
    --minimizedCount;
    return true;
}

bool ZTDockWnd::IsLeaving(const ZTDockItem* item) const
{
    return (state & tolvane::StateSlideOut) && item->index == removalIndex;
}

bool ZTDockWnd::TakeBackQueuedRestore(HWND window)
{
    const auto queued = std::find(queuedRestores.begin(), queuedRestores.end(), window);
    if (queued == queuedRestores.end())
        return false;
    queuedRestores.erase(queued);
    // Minimized again before its item could leave: the item still stands for it.
    auto* item = dynamic_cast<ZTDockItemWnd*>(ItemByWindow(window));
    if (!item)
        return false;
    item->HideWindow();
    return true;
}

void ZTDockWnd::ServeQueuedRestores()
{
    while (!queuedRestores.empty()) {
        ZTDockItem* item = ItemByWindow(queuedRestores.front());
        if (item && !IsLeaving(item) && !StartRestoreSlide(item))
            return; // the row is still busy
        queuedRestores.erase(queuedRestores.begin());
        if (item)
            return; // one slide at a time
    }
}

ZTDockItem* ZTDockWnd::CreateMinimizedItem(HWND window, int kind)
{
    if (kind != 2)
        return nullptr;
    // While a drag runs, the dock would make a copy of the dragged item: a window minimized
    // now is left to the system.
    if (window && IsDragging())
        return nullptr;
    const int dragIndex = IsDragging() && dragItem ? dragItem->GetIndex() : -1;
    const int index = tolvane::MinimizeInsertIndex(options->minimizePosition, count, dragIndex);
    ZTDockItem* created = CreateItem(index, 2, false);
    if (!created)
        return nullptr;
    minimizedIndex = created->index;
    if (!window)
        return created;
    auto* item = dynamic_cast<ZTDockItemWnd*>(created);
    if (!item) {
        RemoveItem(created->index);
        return nullptr;
    }

    ++minimizedCount;
    item->SetTaskbarList(taskbarList);
    HWND pictured = window;
    if (!HasUsableRect(window)) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (HWND main = FindProcessMainWindow(processId))
            pictured = main;
    }
    Gdiplus::Bitmap* capture = CaptureWindow(pictured);
    item->SetImage(item->MakeImage(capture));
    item->SetSnapshot(capture);
    item->SetWindow(pictured);
    item->dockWindow = m_hWnd;
    item->SetMinimizedWindow(window);
    GetText(item->name, pictured);
    if (options->showMinimizedWndIcon)
        item->AddAppIcon(GetProgramIcon(pictured));
    item->UpdateScaledImage();
    if (options->useMinMaxEffect && effectWindow)
        effectWindow->StartEffect(item->GetEffectParty()); // hides the window at its first frame
    else
        item->HideWindow();
    return created;
}

Gdiplus::Bitmap* ZTDockWnd::GetProgramIcon(HWND window)
{
    const CString path = ProgramPathOf(window);
    if (path.IsEmpty())
        return nullptr;
    if (ZTDockItem* owner = ItemByLinkKey(tolvane::UpperPathKey(path))) {
        if (Gdiplus::Bitmap* icon = owner->GetIconImage()) {
            Gdiplus::Bitmap* copy = nullptr;
            ZTDockItem::CopyBitmap(&copy, icon);
            if (copy)
                return copy;
        }
    }
    if (Gdiplus::Bitmap* icon = LoadShellIconBitmap(path, 128, 128))
        return icon;
    return options->LoadDefaultIcon(0, 0);
}
