// The language dialog: list view 1002 of the libraries, current text 1003.
#include "settings/DlgLanguage.h"

#include <commctrl.h>

#include "foundation/ZTDockOptions.h"
#include "settings/LanguageList.h"

namespace {

constexpr int kListId = 1002;
constexpr int kCurrentTextId = 1003;

// The column starts as wide as its heading plus 15 pixels: a 40-pixel heading gives 55.
void InsertColumn(HWND list, int index, UINT headingId)
{
    CString heading;
    heading.LoadString(headingId);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<LPWSTR>(heading.GetString());
    column.cx = ListView_GetStringWidth(list, heading.GetString()) + 15;
    ListView_InsertColumn(list, index, &column);
}

} // namespace

CDlgLanguage::CDlgLanguage(ZTDockOptions& options, LanguageLoader loadLanguage, CDlgLanguage** owner) noexcept
    : m_options(options), m_loadLanguage(std::move(loadLanguage)), m_owner(owner)
{
}

// Destroying the window leads to OnFinalMessage and so to the object's deletion; callers must not
// use the dialog afterwards.
void CDlgLanguage::OnClose()
{
    if (m_hWnd) {
        DestroyWindow();
    }
}

void CDlgLanguage::OnFinalMessage(HWND)
{
    // A pointer that already names another dialog is not cleared.
    if (m_owner && *m_owner == this) {
        *m_owner = nullptr;
    }
    delete this;
}

LRESULT CDlgLanguage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    try {
        m_list = GetDlgItem(kListId);
        CenterWindow();
        SetDlgItemText(kCurrentTextId, m_currentText);
        // Columns come before rows, because Fill writes the comments into the second one.
        AddColumns();
        Fill();
    } catch (...) {
        // Out of memory: the dialog stays with what it could show.
    }
    return 1;
}

void CDlgLanguage::AddColumns()
{
    ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT);
    InsertColumn(m_list, 0, IDS_LANGUAGE_COLUMN_NAME);
    InsertColumn(m_list, 1, IDS_LANGUAGE_COLUMN_COMMENTS);
    // The name column gets 50 pixels more and the comments take the rest. With 55 from
    // InsertColumn and a client width of 400, the columns become 105 and 295.
    const int nameWidth = ListView_GetColumnWidth(m_list, 0) + 50;
    ListView_SetColumnWidth(m_list, 0, nameWidth);
    RECT client = {};
    ::GetClientRect(m_list, &client);
    ListView_SetColumnWidth(m_list, 1, client.right - nameWidth);
}

// Shows the current language and lists the libraries found in the language folder. Row numbers and
// positions in m_fileNames must stay equal, since OnOk turns the selected row into a file name
// that way.
void CDlgLanguage::Fill()
{
    // appFolder must end in a separator, as the subfolder is appended directly.
    const CString folder = m_options.appFolder + L"lang/";
    CString name;
    CString comments;
    LanguageList::ReadNames(folder + m_options.langResource, name, comments);
    m_currentText = L"Tolvane - " + name;

    LanguageList languages;
    languages.Scan(folder, m_options.langResource);
    m_fileNames.clear();
    int index = 0;
    for (const LanguageRow& row : languages.Rows()) {
        m_fileNames.push_back(row.fileName);
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.pszText = const_cast<LPWSTR>(row.name.GetString());
        const int inserted = ListView_InsertItem(m_list, &item);
        ListView_SetItemText(m_list, inserted, 1, const_cast<LPWSTR>(row.comments.GetString()));
        ++index;
    }

    // A negative index means the current library is not among the rows, and the first row is
    // selected instead. An empty list gets no selection.
    const int current = languages.CurrentIndex() < 0 ? 0 : languages.CurrentIndex();
    if (!m_fileNames.empty()) {
        ListView_SetItemState(m_list, current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(m_list, current, FALSE);
    }
    SetDlgItemText(kCurrentTextId, m_currentText);
}

LRESULT CDlgLanguage::OnOk(WORD, WORD, HWND, BOOL&)
{
    try {
        const int selected = ListView_GetNextItem(m_list, -1, LVNI_SELECTED);
        if (selected >= 0 && selected < static_cast<int>(m_fileNames.size())) {
            // The name is stored before the loader runs: the loader receives no argument, so it
            // cannot be told the choice any other way here. Without a selected row neither step
            // happens and the dialog simply closes.
            m_options.langResource = m_fileNames[static_cast<size_t>(selected)];
            if (m_loadLanguage) {
                m_loadLanguage();
            }
        }
    } catch (...) {
        // The language stays as it was.
    }
    DestroyWindow();
    return 0;
}

// There is nothing to undo, because only OnOk changes the options.
LRESULT CDlgLanguage::OnCancel(WORD, WORD, HWND, BOOL&)
{
    DestroyWindow();
    return 0;
}
