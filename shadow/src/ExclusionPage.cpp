// The exclusions page: the EXCLUDE and INCLUDE lists of the sheet's copy, and the window
// finder that is dragged onto a window to add it to one of them.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Language.h"
#include "ListView.h"
#include "ResourceIds.h"
#include "Seams.h"
#include "SettingsSheet.h"
#include "WindowFilter.h"

namespace {

// The control ids also serve as the list selector: the helpers below compare with kIncludeList and
// treat any other id as EXCLUDE.
constexpr int kExcludeList = 1033;
constexpr int kIncludeList = 1037;

// The state of the one search that can run at a time, and the page's image lists. WM_INITDIALOG
// resets it. findingInclude must outlast the search, because AddFoundWindow reads it after
// StopFinder has cleared finding.
struct FinderState {
    bool findingInclude;  // the target list: INCLUDE when set, EXCLUDE otherwise
    bool finding;
    bool dragging;  // started with the button held: letting it go ends the search
    // The top-level window that carries the drawn frame, or null; Redraw takes the frame off
    // again.
    HWND highlighted;
    HCURSOR previousCursor;
    HIMAGELIST images[2];  // EXCLUDE, INCLUDE; owned by the page
    HWND page;
};
FinderState g_finder;

int ListIndex(int listId) { return listId == kIncludeList ? 1 : 0; }
ListEntry* Entries(int listId) { return listId == kIncludeList ? g_sheetSettings.include : g_sheetSettings.exclude; }
// Returns a reference, so callers change the count in g_sheetSettings through it.
int& EntryCount(int listId) {
    return listId == kIncludeList ? g_sheetSettings.includeCount : g_sheetSettings.excludeCount;
}
int RemoveButton(int listId) { return listId == kIncludeList ? 1038 : 1034; }

// Wipes the frame drawn by Highlight by making the window paint itself again. A null handle or a
// window closed in the meantime is passed over.
void Redraw(HWND window) {
    if (!window || !IsWindow(window))
        return;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    // RDW_FRAME is needed because Highlight draws over the title bar and borders, which
    // InvalidateRect alone does not repaint.
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

// The page owns the icon on show: STM_SETICON hands back the one it replaces, which is destroyed
// here unless it is the same handle. Passing null removes and frees the last icon.
void SetFoundIcon(HWND page, HICON icon) {
    HICON previous = reinterpret_cast<HICON>(
        SendDlgItemMessageA(page, 1031, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
    if (previous && previous != icon)
        DestroyIcon(previous);
}

// Emptying the class name in 1036 also tells AddFoundWindow that there is nothing to add.
void ClearFinderTexts(HWND page) {
    SetDlgItemTextA(page, 1036, "");
    SetDlgItemTextA(page, 1035, "");
    SetDlgItemTextA(page, 1032, "");
    SetFoundIcon(page, nullptr);
}

// Draws only an outline with the sheet's pen; nothing is stored, so the frame stays until the
// window is repainted.
void Highlight(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    HDC dc = GetWindowDC(window);
    if (!dc)
        return;
    HGDIOBJ pen = SelectObject(dc, g_sheet.resources.highlightPen);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    // A window DC has its origin at the window's own corner, so only the size counts: a window
    // from x 100 to 500 is framed from 0 to 400.
    Rectangle(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
    // The old objects go back before the DC is released; the pen belongs to the sheet and is used
    // again for the next window.
    SelectObject(dc, brush);
    SelectObject(dc, pen);
    ReleaseDC(window, dc);
}

}  // namespace

// Rebuilds one list view from the sheet's copy, the opposite way to ReadExclusionLists. Rows lose
// their selection, because all of them are deleted and inserted anew.
void FillExclusionList(HWND page, int listId) {
    HWND list = GetDlgItem(page, listId);
    HIMAGELIST images = g_finder.images[ListIndex(listId)];
    ImageList_RemoveAll(images);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    const ListEntry* entries = Entries(listId);
    int count = EntryCount(listId);
    for (int i = 0; i < count; ++i) {
        // "*" and unknown programs get the generic icon: the shell would answer a guess.
        const char* program = entries[i].program;
        HICON icon = nullptr;
        if (program[0] && program[0] != '*') {
            SHFILEINFOA info{};
            if (SHGetFileInfoA(program, FILE_ATTRIBUTE_ARCHIVE, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON))
                icon = info.hIcon;
        }
        if (icon) {
            ImageList_AddIcon(images, icon);
            DestroyIcon(icon);  // the image list keeps its own copy
        } else {
            // Every entry adds an image, the generic one if need be, so that image i belongs to
            // entry i in the second loop.
            ImageList_AddIcon(images, g_sheet.resources.genericProgramIcon);
        }
    }
    for (int i = 0; i < count; ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.iImage = i;
        item.pszText = const_cast<char*>(entries[i].className);
        // The second column is set on the row the list view reports, which need not be i if the
        // control sorts its rows.
        int row = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        LVITEMA program{};
        program.iSubItem = 1;
        program.pszText = const_cast<char*>(entries[i].program);
        SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&program));
    }
}

// Copies both list views back over the sheet's entries and counts. What the views show wins, so a
// row deleted from a view disappears from the settings here.
void ReadExclusionLists(HWND page) {
    for (int listId : {kExcludeList, kIncludeList}) {
        HWND list = GetDlgItem(page, listId);
        int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        // The entry arrays end at kListCapacity; rows beyond it are not read.
        if (rows > kListCapacity)
            rows = kListCapacity;
        ListEntry* entries = Entries(listId);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 2; ++column) {
                LVITEMA item{};
                item.iSubItem = column;
                // The list view writes straight into the entry, and cchTextMax limits the copy,
                // terminator included.
                item.pszText = column == 0 ? entries[row].className : entries[row].program;
                item.cchTextMax = kListTextCapacity;
                SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
            }
        }
        EntryCount(listId) = rows;
    }
}

// The cursor stays where the user pressed the finder: moving it from here (SetCursorPos)
// ends a mouse drag on some systems, and the button-up would never come.
void StartFinder(HWND page, bool include) {
    g_finder.findingInclude = include;
    g_finder.finding = true;
    // The top bit of GetKeyState means the button is down. If the search starts without it,
    // dragging stays false and the search goes on until a later button-up.
    g_finder.dragging = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    g_finder.highlighted = nullptr;
    int finderId = include ? 1030 : 1028;
    SendDlgItemMessageA(page, finderId, STM_SETIMAGE, IMAGE_BITMAP,
                        reinterpret_cast<LPARAM>(g_sheet.resources.finderDraggingBitmap));
    g_finder.previousCursor = SetCursor(g_sheet.resources.finderCursor);
    // With the capture the page gets the mouse moves over other programs' windows while the button
    // is held, and WM_CAPTURECHANGED when it loses them.
    SetCapture(page);
}

// Follows the cursor and keeps the frame, the three texts and the icon in step with the window
// below it. The texts are also the result: AddFoundWindow reads class and program back from the
// controls.
void TrackFinder(HWND page) {
    POINT cursor;
    GetCursorPos(&cursor);
    // GA_ROOT turns a child control into its top-level window, so moving between the controls of
    // one window changes nothing.
    HWND w = GetAncestor(WindowFromPoint(cursor), GA_ROOT);
    // Stops the frame and texts from being redone at each move; two nulls also match, when there
    // was no window before and there is none now.
    if (w == g_finder.highlighted)
        return;
    // The settings sheet itself is never a target, and AcceptWindow decides about the others. The
    // old frame is removed before the new window is recorded and framed.
    if (w && w != g_sheet.sheet && AcceptWindow(w, 0, 1)) {
        Redraw(g_finder.highlighted);
        g_finder.highlighted = w;
        Highlight(w);
        char text[256] = "";
        GetClassNameA(w, text, sizeof text);
        SetDlgItemTextA(page, 1036, text);
        // Emptied first, so that a window without a title does not show its class name as one.
        text[0] = 0;
        GetWindowTextA(w, text, sizeof text);
        SetDlgItemTextA(page, 1035, text);
        char path[512] = "";
        GetWindowProgramPath(w, path, sizeof path);
        SetDlgItemTextA(page, 1032, path);
        // Without a program path there is nothing to ask the shell for: it would answer
        // a generic icon that nobody owns.
        SetFoundIcon(page, path[0] ? ProgramIcon(path) : nullptr);
    } else {
        // Over a window that is refused the texts go too, so letting go there adds nothing.
        Redraw(g_finder.highlighted);
        g_finder.highlighted = nullptr;
        ClearFinderTexts(page);
    }
}

// Ends the search but leaves the found texts alone: the caller either adds them with
// AddFoundWindow or discards them with ClearFinderTexts.
void StopFinder(HWND page) {
    g_finder.finding = false;  // first: releasing the capture below reports its loss
    g_finder.dragging = false;
    SetCursor(g_finder.previousCursor);
    Redraw(g_finder.highlighted);
    SendDlgItemMessageA(page, g_finder.findingInclude ? 1030 : 1028, STM_SETIMAGE, IMAGE_BITMAP,
                        reinterpret_cast<LPARAM>(g_sheet.resources.finderBitmap));
    // When another window has already taken the capture, there is nothing of the page's to
    // release.
    if (GetCapture() == page)
        ReleaseCapture();
}

// Appends the window shown in the texts to the list the finder was started for. Expects StopFinder
// to have run; an empty class name means no window was found.
void AddFoundWindow(HWND page) {
    ListEntry found{};
    GetDlgItemTextA(page, 1036, found.className, sizeof found.className);
    GetDlgItemTextA(page, 1032, found.program, sizeof found.program);
    if (!found.className[0])
        return;
    int listId = g_finder.findingInclude ? kIncludeList : kExcludeList;
    ListEntry* entries = Entries(listId);
    int& count = EntryCount(listId);
    // Tested before the append below, which writes to entries[count] without a check of its own.
    if (count >= kListCapacity) {
        const char* text = LoadText(nullptr, IDS_LIST_FULL, kListCapacity);
        ShowError(page, text ? text : "");
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Class names must match exactly, including case, and the program must match as well: the
        // same class in another program is a new entry.
        if (strcmp(entries[i].className, found.className) == 0 && SameProgram(entries[i].program, found.program)) {
            const char* text = LoadText(nullptr, IDS_ENTRY_EXISTS, found.className);
            ShowError(page, text ? text : "");
            return;
        }
    }
    // count refers to the sheet's own counter, so this line stores the entry and the new length
    // together.
    entries[count++] = found;
    FillExclusionList(page, listId);
    SendDlgItemMessageA(page, listId, LVM_ENSUREVISIBLE, count - 1, FALSE);
    ClearFinderTexts(page);
    MarkSettingsChanged();
}

// The view is changed first, ReadExclusionLists then closes the gap in the entries, and the refill
// lines the images up with the new entry numbers.
void RemoveSelectedEntry(HWND page, int listId) {
    HWND list = GetDlgItem(page, listId);
    int row = SelectedListRow(list);
    if (row < 0)
        return;
    SendMessageA(list, LVM_DELETEITEM, row, 0);
    ReadExclusionLists(page);
    FillExclusionList(page, listId);
    int rows = EntryCount(listId);
    // Shows the entry that moved into the gap, or the last one: of 5 rows, removing row 1 shows
    // row 1, removing row 4 shows row 3. Removing the only row gives -1 and nothing is scrolled.
    int show = row < rows ? row : row - 1;
    // The refill dropped the selection, so the button waits for a new one.
    EnableWindow(GetDlgItem(page, RemoveButton(listId)), FALSE);
    if (show >= 0)
        SendMessageA(list, LVM_ENSUREVISIBLE, show, FALSE);
    MarkSettingsChanged();
}

INT_PTR CALLBACK ExclusionPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        g_finder = FinderState{};
        g_finder.page = page;
        char classHeading[256];
        const char* text = LoadText(nullptr, IDS_COLUMN_CLASS);
        snprintf(classHeading, sizeof classHeading, "%s", text ? text : "");  // the next lookup reuses the buffer
        text = LoadText(nullptr, IDS_COLUMN_PROGRAM);
        for (int listId : {kExcludeList, kIncludeList}) {
            HWND list = GetDlgItem(page, listId);
            // The page owns the image lists; the list views only share them.
            SetWindowLongPtrA(list, GWL_STYLE, GetWindowLongPtrA(list, GWL_STYLE) | LVS_SHAREIMAGELISTS);
            AddListColumn(list, 0, classHeading, 170);
            AddListColumn(list, 1, text ? text : "", 300);
            HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 32, 0);
            g_finder.images[ListIndex(listId)] = images;
            SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
        }
        for (int finder : {1028, 1030})
            SendDlgItemMessageA(page, finder, STM_SETIMAGE, IMAGE_BITMAP,
                                reinterpret_cast<LPARAM>(g_sheet.resources.finderBitmap));
        // No row is selected yet; WM_NOTIFY enables each button once its list has a selection.
        EnableWindow(GetDlgItem(page, 1034), FALSE);
        EnableWindow(GetDlgItem(page, 1038), FALSE);
        FillExclusionList(page, kExcludeList);
        FillExclusionList(page, kIncludeList);
        return TRUE;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        bool fromList = header->idFrom == kExcludeList || header->idFrom == kIncludeList;
        if (fromList && header->code == NM_CLICK) {
            if (SelectedListRow(GetDlgItem(page, kExcludeList)) >= 0)
                EnableWindow(GetDlgItem(page, 1034), TRUE);
            if (SelectedListRow(GetDlgItem(page, kIncludeList)) >= 0)
                EnableWindow(GetDlgItem(page, 1038), TRUE);
        } else if (fromList && header->code == LVN_ITEMCHANGED) {
            // A row chosen with the arrow keys can be removed as well as a clicked one.
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // Only the change from unselected to selected counts; other state changes, such as
            // focus, leave the button as it is.
            if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
                !(change->uOldState & LVIS_SELECTED))
                EnableWindow(GetDlgItem(page, RemoveButton(static_cast<int>(header->idFrom))), TRUE);
        }
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case 1028: StartFinder(page, false); break;
        case 1030: StartFinder(page, true); break;
        case 1034: RemoveSelectedEntry(page, kExcludeList); break;
        case 1038: RemoveSelectedEntry(page, kIncludeList); break;
        default: return FALSE;
        }
        return TRUE;
    case WM_MOUSEMOVE:
        if (!g_finder.finding)
            return TRUE;
        // Tracking comes before the button test, so the window under the cursor at this last move
        // is the one added.
        TrackFinder(page);
        // A drag whose button-up went astray ends at the first move without the button.
        if (g_finder.dragging && !(wParam & MK_LBUTTON)) {
            StopFinder(page);
            AddFoundWindow(page);
        }
        return TRUE;
    case WM_LBUTTONUP:
        if (g_finder.finding) {
            // Stopping first clears finding and frees the mouse, so an error shown by
            // AddFoundWindow does not meet a search still running.
            StopFinder(page);
            AddFoundWindow(page);
        }
        return TRUE;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a message box, a switch to another program):
        // the search ends without adding anything.
        if (g_finder.finding && reinterpret_cast<HWND>(lParam) != page) {
            StopFinder(page);
            ClearFinderTexts(page);
        }
        return TRUE;
    // The page's controls still exist at this point, so the found icon can be taken back from its
    // control and destroyed.
    case WM_DESTROY:
        if (g_finder.finding)
            StopFinder(page);
        SetFoundIcon(page, nullptr);
        // The list views only share these image lists and will not destroy them. The loop runs by
        // reference so that the stored handles become null.
        for (HIMAGELIST& images : g_finder.images) {
            if (images)
                ImageList_Destroy(images);
            images = nullptr;
        }
        return FALSE;
    }
    return FALSE;
}
