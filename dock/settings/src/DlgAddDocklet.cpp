// The add-docklet dialog: kind combo 1028, available list 1056, in-dock list 1060, the
// information texts 1046/1057/1058/1059 and the add button 1061.
#include "settings/DlgAddDocklet.h"

#include <gdiplus.h>

#include "brindle/DockRequest.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "foundation/ImageListEx.h"
#include "foundation/ZTDockOptions.h"
#include "settings/DialogDock.h"
#include "settings/ImageListSlots.h"
#include "settings/ItemPropertiesRules.h"

namespace {

constexpr int kImageSide = 32;
constexpr int kIconSpacing = 72;

// The library's file name without folder and extension.
CString LibraryTitle(const CString& path)
{
    CString title = path.Mid(path.ReverseFind(L'/') + 1);
    const int dot = title.ReverseFind(L'.');
    return dot >= 0 ? title.Left(dot) : title;
}

void InsertListItem(HWND list, const CString& text, int image, LPARAM data)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = ListView_GetItemCount(list);
    item.pszText = const_cast<LPWSTR>(text.GetString());
    item.iImage = image;
    item.lParam = data;
    ListView_InsertItem(list, &item);
}

bool IsOfClass(HWND control, const wchar_t* className)
{
    wchar_t kind[16] = {};
    ::GetClassNameW(control, kind, 16);
    return _wcsicmp(kind, className) == 0;
}

// The name, author and version are the docklet's own words: an "&" in them is a character to
// show, not a mnemonic to underline, and a text longer than its line ends in "..." instead of
// running out of its field. Set here because a language library's template may lack the styles.
void ShowTextsVerbatim(HWND dialog)
{
    for (int id : {CDlgAddDocklet::kNameTextId, CDlgAddDocklet::kAuthorTextId, CDlgAddDocklet::kVersionTextId}) {
        HWND text = ::GetDlgItem(dialog, id);
        if (!IsOfClass(text, L"Static"))
            continue;
        const LONG style = ::GetWindowLongW(text, GWL_STYLE);
        ::SetWindowLongW(text, GWL_STYLE, style | SS_NOPREFIX | SS_ENDELLIPSIS);
    }
}

// Shows the notes box's scroll bar only while its lines do not all fit (an edit control with
// WS_VSCROLL otherwise shows an idle bar under short notes). Lines are counted with the bar
// shown: when they fit in that narrower box they also fit once it is gone.
void FitNotesScrollBar(HWND notes)
{
    if (!IsOfClass(notes, L"Edit") || (::GetWindowLongW(notes, GWL_STYLE) & ES_MULTILINE) == 0)
        return;
    ::ShowScrollBar(notes, SB_VERT, TRUE);
    TEXTMETRICW metrics = {};
    HDC dc = ::GetDC(notes);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(notes, WM_GETFONT, 0, 0)));
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(notes, dc);
    RECT client = {};
    ::GetClientRect(notes, &client);
    const auto lines = static_cast<LONG>(::SendMessageW(notes, EM_GETLINECOUNT, 0, 0));
    ::ShowScrollBar(notes, SB_VERT, lines * metrics.tmHeight > client.bottom);
}

// The docklet items of the dock, except the one at leaveOut.
std::vector<ZTDockItem*> DockletItems(tolvane::ZTDock* dock, int leaveOut)
{
    std::vector<ZTDockItem*> docklets;
    if (!dock)
        return docklets;
    for (int index = 0; index < dock->count; ++index) {
        ZTDockItem* item = dock->GetItem(index);
        if (item && index != leaveOut && settings::IsDockletItemType(item->type))
            docklets.push_back(item);
    }
    return docklets;
}

} // namespace

CDlgAddDocklet::CDlgAddDocklet(CDlgAddDocklet** owner) noexcept : m_owner(owner) {}

void CDlgAddDocklet::OnClose()
{
    if (m_hWnd)
        DestroyWindow();
}

void CDlgAddDocklet::OnFinalMessage(HWND)
{
    m_entries.clear();
    if (m_owner && *m_owner == this)
        *m_owner = nullptr;
    delete this;
}

LRESULT CDlgAddDocklet::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    try {
        m_kindCombo = GetDlgItem(kKindComboId);
        m_availableList = GetDlgItem(kAvailableListId);
        m_inDockList = GetDlgItem(kInDockListId);
        CenterWindow();
        // The notes line up with the labels above them.
        SendDlgItemMessage(kNotesTextId, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        ShowTextsVerbatim(m_hWnd);
        ShowTexts();

        if (!m_availableImages.Get())
            m_availableImages.Create(kImageSide, kImageSide, ILC_COLOR32, 0, 1024);
        if (!m_inDockImages.Get())
            m_inDockImages.Create(kImageSide, kImageSide, ILC_COLOR32, 0, 1024);
        ListView_SetImageList(m_availableList, m_availableImages.Get(), LVSIL_NORMAL);
        ListView_SetImageList(m_inDockList, m_inDockImages.Get(), LVSIL_NORMAL);
        ListView_SetIconSpacing(m_availableList, kIconSpacing, kIconSpacing);
        ListView_SetIconSpacing(m_inDockList, kIconSpacing, kIconSpacing);

        if (::SendMessageW(m_kindCombo, CB_GETCOUNT, 0, 0) <= 0) {
            for (UINT id : {IDS_DOCKLET_KIND_SECOND, IDS_DOCKLET_KIND_FIRST}) {
                CString text;
                text.LoadString(id);
                ::SendMessageW(m_kindCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
            }
            m_kind = settings::kSecondKindDocklet;
            ::SendMessageW(m_kindCombo, CB_SETCURSEL, static_cast<WPARAM>(m_kind), 0);
        }
        FillLists(true, -1);
    } catch (...) {
        // Out of memory: the dialog shows what it could fill.
    }
    return 1;
}

LRESULT CDlgAddDocklet::OnRescanDocklets(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    try {
        // The vanishing item is still in the dock while this message is sent.
        const auto* vanishing = reinterpret_cast<const ZTDockItem*>(lParam);
        FillLists(false, vanishing ? vanishing->index : -1);
    } catch (...) {
    }
    return 0;
}

LRESULT CDlgAddDocklet::OnAvailableChanged(int, LPNMHDR header, BOOL&)
{
    try {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        // Without a selection the texts would still describe the docklet chosen before.
        if ((change->uChanged & LVIF_STATE) && SelectedAvailable() < 0) {
            ClearTexts();
        } else if (change->iItem >= 0 && change->iItem == SelectedAvailable()) {
            LVITEMW item = {};
            item.mask = LVIF_PARAM;
            item.iItem = change->iItem;
            if (ListView_GetItem(m_availableList, &item))
                ShowInformation(static_cast<int>(item.lParam));
        }
    } catch (...) {
    }
    return 0;
}

LRESULT CDlgAddDocklet::OnAdd(WORD, WORD, HWND, BOOL&)
{
    try {
        // Without a selection there is nothing to add.
        const int selected = SelectedAvailable();
        if (selected < 0)
            return 0;
        LVITEMW item = {};
        wchar_t text[MAX_PATH] = {};
        item.mask = LVIF_PARAM | LVIF_TEXT;
        item.iItem = selected;
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        if (!ListView_GetItem(m_availableList, &item) || item.lParam < 0
            || static_cast<size_t>(item.lParam) >= m_entries.size())
            return 0;
        const CString path = m_entries[static_cast<size_t>(item.lParam)].path;
        tolvane::ZTDock* dock = settings::CurrentDock();
        HWND dockWindow = dock ? dock->GetWindowHandle() : nullptr;
        if (!dockWindow)
            return 0;
        ZTDockAddItemRequest request{path.GetString(), text};
        const WPARAM type = m_kind == settings::kSecondKindDocklet ? 4 : 5;
        if (brindle::SendDockRequest(dockWindow, WM_ZTDOCK_ADDITEM, type, reinterpret_cast<LPARAM>(&request)) != 0)
            FillLists(false, -1);
    } catch (...) {
    }
    return 0;
}

LRESULT CDlgAddDocklet::OnKindChange(WORD, WORD, HWND, BOOL&)
{
    try {
        const int selected = static_cast<int>(::SendMessageW(m_kindCombo, CB_GETCURSEL, 0, 0));
        if (selected == m_kind || selected < 0)
            return 0;
        ReadTexts();
        m_kind = selected;
        FillLists(true, -1);
        ClearTexts();
    } catch (...) {
    }
    return 0;
}

LRESULT CDlgAddDocklet::OnClose(WORD, WORD, HWND, BOOL&)
{
    DestroyWindow();
    return 0;
}

LRESULT CDlgAddDocklet::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // However the window goes, the lists let go of the images before they are destroyed
    // (a template without the shared-lists style would destroy them with the list); the
    // object destroys them with itself.
    ListView_SetImageList(m_availableList, nullptr, LVSIL_NORMAL);
    ListView_SetImageList(m_inDockList, nullptr, LVSIL_NORMAL);
    handled = FALSE;
    return 0;
}

void CDlgAddDocklet::FillLists(bool scan, int leaveOut)
{
    ImageList_RemoveAll(m_availableImages.Get());
    ImageList_RemoveAll(m_inDockImages.Get());
    ListView_DeleteAllItems(m_availableList);
    ListView_DeleteAllItems(m_inDockList);

    tolvane::ZTDock* dock = settings::CurrentDock();
    if (scan) {
        m_entries.clear();
        if (dock && dock->options)
            m_entries = settings::ScanDockletLibraries(dock->options->appFolder + L"docklets", m_kind);
    }
    const std::vector<ZTDockItem*> docklets = DockletItems(dock, leaveOut);
    auto inDock = [&](const CString& path) {
        for (ZTDockItem* item : docklets) {
            if (item->GetLink().CompareNoCase(path) == 0)
                return true;
        }
        return false;
    };

    // Every entry's icon takes the image at its own index, listed or not.
    for (size_t index = 0; index < m_entries.size(); ++index) {
        const CString& path = m_entries[index].path;
        CImageListEx(m_availableImages.Get()).AddShellIcon(path, kImageSide, kImageSide);
        settings::PadImageList(m_availableImages.Get(), static_cast<int>(index) + 1);
        // A second-kind docklet runs once per dock; the first kind may be added again.
        if (m_kind == settings::kSecondKindDocklet && inDock(path))
            continue;
        InsertListItem(m_availableList, LibraryTitle(path), static_cast<int>(index), static_cast<LPARAM>(index));
    }

    int image = 0;
    for (ZTDockItem* item : docklets) {
        bool found = false;
        for (const settings::DockletEntry& entry : m_entries)
            found = found || item->GetLink().CompareNoCase(entry.path) == 0;
        if (!found)
            continue;
        CImageListEx(m_inDockImages.Get()).AddBitmap(item->GetIconImage(), kImageSide, kImageSide);
        settings::PadImageList(m_inDockImages.Get(), image + 1);
        InsertListItem(m_inDockList, item->GetName(), image, 0);
        ++image;
    }
    // The refilled list has no selection: the texts must not describe a docklet no longer chosen.
    if (SelectedAvailable() < 0)
        ClearTexts();
}

void CDlgAddDocklet::ShowInformation(int entryIndex)
{
    if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= m_entries.size())
        return;
    settings::DockletInformation information{m_name, m_author, m_version, m_notes};
    if (!settings::ReadDockletInformation(m_entries[static_cast<size_t>(entryIndex)].path, m_kind, information)) {
        // A docklet that does not describe itself shows no other docklet's description.
        ClearTexts();
        return;
    }
    m_name = information.name;
    m_author = information.author;
    m_version = information.version;
    m_notes = information.notes;
    ShowTexts();
}

void CDlgAddDocklet::ShowTexts()
{
    // The notes box is an edit control that scrolls (long notes stay readable to their end).
    const CString notes = settings::WithEditLineBreaks(m_notes);
    const std::pair<int, const CString*> texts[] = {
        {kAuthorTextId, &m_author}, {kNotesTextId, &notes}, {kVersionTextId, &m_version}, {kNameTextId, &m_name}};
    for (const auto& [id, text] : texts) {
        if (!SetDlgItemText(id, *text)) {
            ::MessageBeep(static_cast<UINT>(-1));
            ::SetFocus(GetDlgItem(id));
            return;
        }
    }
    FitNotesScrollBar(GetDlgItem(kNotesTextId));
}

void CDlgAddDocklet::ClearTexts()
{
    m_author.Empty();
    m_notes.Empty();
    m_version.Empty();
    m_name.Empty();
    ShowTexts();
}

void CDlgAddDocklet::ReadTexts()
{
    const std::pair<int, CString*> texts[] = {
        {kAuthorTextId, &m_author}, {kNotesTextId, &m_notes}, {kVersionTextId, &m_version}, {kNameTextId, &m_name}};
    for (const auto& [id, text] : texts)
        GetDlgItemText(id, *text);
}

int CDlgAddDocklet::SelectedAvailable() const
{
    return ListView_GetNextItem(m_availableList, -1, LVNI_SELECTED);
}
