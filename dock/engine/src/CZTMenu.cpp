// The owner-drawn popup menu (see CZTMenu.h).
#include "engine/CZTMenu.h"

#include <algorithm>
#include <cwchar>

namespace {

// Saves a device context's state and restores it at the end of the scope.
class SavedDC {
public:
    explicit SavedDC(HDC dc) : dc(dc), saved(SaveDC(dc)) {}
    ~SavedDC() { RestoreDC(dc, saved); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC dc;
    int saved;
};

void FillWith(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

} // namespace

CZTMenu::~CZTMenu()
{
    // The records are reached through the menu's item data, so they are freed while the menu still
    // exists. FreeItems also unlinks the sub-menus, which DestroyMenu would otherwise destroy
    // along with this one.
    FreeItems();
    if (menu)
        DestroyMenu(menu);
}

bool CZTMenu::CreatePopupMenu()
{
    if (menu)
        Destroy();
    menu = ::CreatePopupMenu();
    return menu != nullptr;
}

// Each item's data field carries the pointer to its Record, for separators and owner-drawn items
// alike. Null comes back without a menu, for an unknown item, and for one whose data has been
// cleared.
CZTMenu::Record* CZTMenu::RecordOf(UINT item, UINT flags) const
{
    if (!IsMenu())
        return nullptr;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfoW(menu, item, (flags & MF_BYPOSITION) != 0, &info))
        return nullptr;
    return reinterpret_cast<Record*>(info.dwItemData);
}

// The record takes over the picture, and a refused or failed append deletes it, so the caller must
// not use or free it after the call.
bool CZTMenu::AppendItem(UINT flags, UINT_PTR idOrSubMenu, const wchar_t* text, Gdiplus::Bitmap* picture,
                         const wchar_t* fileName)
{
    if (!IsMenu()) {
        delete picture;
        return false;
    }
    auto* record = new Record;
    record->picture = picture;
    record->text = text ? text : L"";
    record->owner = this;
    if (fileName)
        record->fileName = fileName;
    UINT_PTR id = idOrSubMenu;
    // For a sub-menu the argument is a CZTMenu pointer, while Windows needs the menu handle; the
    // record keeps the object and the item gets its handle.
    if (flags & MF_POPUP) {
        auto* sub = reinterpret_cast<CZTMenu*>(idOrSubMenu);
        record->subMenu = sub;
        sub->parent = this;
        id = reinterpret_cast<UINT_PTR>(sub->menu);
    }
    const bool separator = (flags & MF_SEPARATOR) != 0;
    BOOL appended;
    // A separator is left for the system to draw, so the record cannot travel with the append. It
    // is attached afterwards at the last position, for example position 4 of 5 items.
    if (separator) {
        appended = AppendMenuW(menu, flags, id, nullptr);
        if (appended) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_DATA;
            info.dwItemData = reinterpret_cast<ULONG_PTR>(record);
            SetMenuItemInfoW(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), TRUE, &info);
        }
    } else {
        // With MF_OWNERDRAW the text argument is stored as item data, which comes back as itemData
        // in MeasureItem and DrawItem.
        appended = AppendMenuW(menu, flags | MF_OWNERDRAW, id, reinterpret_cast<const wchar_t*>(record));
    }
    if (!appended) {
        delete record->subMenu;
        delete record->picture;
        delete record;
        return false;
    }
    return true;
}

bool CZTMenu::RemoveItem(UINT item, UINT flags)
{
    Record* record = RecordOf(item, flags);
    if (!IsMenu())
        return false;
    if (record && record->subMenu)
        return false; // only plain items are removed
    if (record) {
        delete record->picture;
        delete record;
    }
    return DeleteMenu(menu, item, flags) != FALSE;
}

int CZTMenu::GetItemText(UINT item, wchar_t* buffer, int capacity, UINT flags) const
{
    if (!buffer || capacity <= 0)
        return 0;
    buffer[0] = 0;
    const Record* record = RecordOf(item, flags);
    if (!record || record->text.IsEmpty())
        return 0;
    // One place is kept for the terminator: with a capacity of 10, at most 9 characters are
    // copied, and the result counts them without it.
    const int copied = std::min(record->text.GetLength(), capacity - 1);
    std::wmemcpy(buffer, record->text.GetString(), static_cast<size_t>(copied));
    buffer[copied] = 0;
    return copied;
}

CString CZTMenu::GetItemFileName(UINT item, UINT flags) const
{
    const Record* record = RecordOf(item, flags);
    return record ? record->fileName : CString();
}

CZTMenu* CZTMenu::GetSubMenu(UINT item, UINT flags) const
{
    const Record* record = RecordOf(item, flags);
    return record ? record->subMenu : nullptr;
}

CZTMenu* CZTMenu::GetItemOwner(UINT item, UINT flags) const
{
    const Record* record = RecordOf(item, flags);
    return record ? record->owner : nullptr;
}

// Searches depth first, this menu before its sub-menus, and returns at the first match.
CZTMenu* CZTMenu::FindMenu(HMENU handle)
{
    if (!IsMenu())
        return nullptr;
    if (handle == menu)
        return this;
    const int items = GetMenuItemCount(menu);
    for (int position = 0; position < items; ++position) {
        const Record* record = RecordOf(static_cast<UINT>(position), MF_BYPOSITION);
        if (record && record->subMenu)
            if (CZTMenu* found = record->subMenu->FindMenu(handle))
                return found;
    }
    return nullptr;
}

CZTMenu* CZTMenu::FindRecordOwner(ULONG_PTR data)
{
    // Zero is refused up front, because an item without a record reads as null and would match it.
    if (!IsMenu() || data == 0)
        return nullptr;
    const int items = GetMenuItemCount(menu);
    for (int position = 0; position < items; ++position) {
        // Compared as a value: only a record found here is ever read.
        const Record* record = RecordOf(static_cast<UINT>(position), MF_BYPOSITION);
        if (reinterpret_cast<ULONG_PTR>(record) == data)
            return this;
        if (record && record->subMenu)
            if (CZTMenu* found = record->subMenu->FindRecordOwner(data))
                return found;
    }
    return nullptr;
}

void CZTMenu::FreeItems()
{
    if (!IsMenu())
        return;
    const int items = GetMenuItemCount(menu);
    for (int position = 0; position < items; ++position) {
        Record* record = RecordOf(static_cast<UINT>(position), MF_BYPOSITION);
        if (!record)
            continue;
        CZTMenu* sub = record->subMenu;
        delete record->picture;
        delete record;
        // The zeroed structure clears the item data and, for a sub-menu, its handle, so the item
        // stays but RecordOf gives null for it. Only then is the sub-menu deleted, and its
        // destructor destroys its own handle.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        if (sub)
            info.fMask |= MIIM_SUBMENU; // unlinked, so that only the sub-menu's owner destroys it
        SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
        delete sub;
    }
}

void CZTMenu::Destroy()
{
    FreeItems();
    if (menu)
        DestroyMenu(menu);
    menu = nullptr;
}

void CZTMenu::MeasureItem(MEASUREITEMSTRUCT* measure)
{
    if (!measure)
        return;
    const auto* record = reinterpret_cast<const Record*>(measure->itemData);
    if (!record)
        return;
    HDC screen = GetDC(nullptr);
    RECT bounds{0, 0, 0, 0};
    DrawTextW(screen, record->text, record->text.GetLength(), &bounds, DT_CALCRECT | DT_SINGLELINE);
    ReleaseDC(nullptr, screen);
    // At least 20 pixels high, which holds the 16-pixel picture with 2 above and below. The width
    // adds 22 to the text, so 80 becomes 102.
    measure->itemHeight = static_cast<UINT>(std::max<LONG>(bounds.bottom - bounds.top, 20));
    measure->itemWidth = static_cast<UINT>(bounds.right - bounds.left + 22);
}

void CZTMenu::DrawItem(DRAWITEMSTRUCT* draw)
{
    if (!draw)
        return;
    const auto* record = reinterpret_cast<const Record*>(draw->itemData);
    if (!record)
        return;
    HDC dc = draw->hDC;
    SavedDC saved(dc);
    COLORREF background = GetSysColor(COLOR_MENU);
    COLORREF text = GetSysColor(COLOR_MENUTEXT);
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    const bool drawOrSelect = (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0;
    // A selected item is filled with the highlight colour, and one that loses the selection is
    // filled with the menu colour to remove it. An unselected item drawn for the first time is not
    // filled here.
    if (selected && drawOrSelect) {
        background = GetSysColor(COLOR_MENUHILIGHT);
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        FillWith(dc, draw->rcItem, background);
    } else if (!selected && (draw->itemAction & ODA_SELECT)) {
        FillWith(dc, draw->rcItem, background);
    }
    SetBkColor(dc, background);
    SetTextColor(dc, text);
    SetBkMode(dc, OPAQUE);
    TextOutW(dc, draw->rcItem.left + 25, draw->rcItem.top + 3, record->text, record->text.GetLength());
    if (record->picture) {
        Gdiplus::Graphics graphics(dc);
        graphics.DrawImage(record->picture, Gdiplus::Rect(draw->rcItem.left + 2, draw->rcItem.top + 2, 16, 16), 0,
                           0, static_cast<INT>(record->picture->GetWidth()),
                           static_cast<INT>(record->picture->GetHeight()), Gdiplus::UnitPixel);
    }
}

// Only x is corrected, and only when the point lies on no monitor. With a nearest work area from 0
// to 1920, x 2000 gives 1920 and -50 gives 0; a point on any monitor, even under the taskbar,
// keeps its x, as it does when the monitor query fails.
int ClampToWorkArea(int x, int y)
{
    const POINT point{x, y};
    if (MonitorFromPoint(point, MONITOR_DEFAULTTONULL))
        return x;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info))
        return x;
    if (x < info.rcWork.left)
        return info.rcWork.left;
    if (x > info.rcWork.right)
        return info.rcWork.right;
    return x;
}
