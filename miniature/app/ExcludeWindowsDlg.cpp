// The exclusion dialog and its entry dialog.
#include "ExcludeWindowsDlg.h"

#include "ListDialogIds.h"
#include "SettingsStore.h"
#include "WindowUtils.h"

XCludeDlgText::XCludeDlgText(HWND parent) : KitDialog(IDD_EXCLUDETEXT, parent) {}

// The text is copied out before EndDialog, since the control goes away with the dialog while
// m_text stays readable for the caller of DoModal.
void XCludeDlgText::OnOK()
{
    KitControl edit;
    edit.Bind(m_hWnd, IDC_ENTRY_TEXT);
    m_text = edit.Text();
    EndDialog(IDOK);
}

ExcludeWindowsDlg::ExcludeWindowsDlg(HWND parent) : KitDialog(IDD_EXCLUDEWINDOWS, parent)
{
    // The text is written only after OK, so a cancelled entry leaves the caller's string as it
    // was.
    m_askText = [](HWND owner, std::wstring& text) {
        XCludeDlgText dialog(owner);
        if (dialog.DoModal() != IDOK)
            return false;
        text = dialog.m_text;
        return true;
    };
}

// The model is made here and not in the constructor, so Model() and Refill() must wait until the
// dialog has been initialized. It works on copies of the two stored lists, and the store itself is
// changed in OnOK.
BOOL ExcludeWindowsDlg::OnInitDialog()
{
    m_list.Bind(m_hWnd, IDC_LIST_VIEW);
    m_removeButton.Bind(m_hWnd, IDC_LIST_REMOVE);
    SettingsStore& store = SettingsStore::Instance();
    m_model = std::make_unique<ExclusionListModel>(store.GetWindowExcludes(), store.GetDesktopExcludes());
    m_list.InsertColumn(0, L"Window text", 130);
    m_list.InsertColumn(1, L"Do miniature", 75);
    m_list.InsertColumn(2, L"Allow Hide", 75);
    Refill();
    UpdateRemoveButton();
    return TRUE;
}

// Deletes and inserts all rows anew, so that the list index of a row equals its index in Rows(),
// which clicking and removing rely on. The selection is lost. The cells show the opposite of the
// model's flags: a text excluded from miniatures shows No under Do miniature.
void ExcludeWindowsDlg::Refill()
{
    m_list.DeleteAllItems();
    const std::vector<std::wstring>& rows = m_model->Rows();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const int index = m_list.InsertItem(static_cast<int>(i), rows[i]);
        m_list.SetItemText(index, 1, m_model->IsNoMiniature(rows[i]) ? L"No" : L"Yes");
        m_list.SetItemText(index, 2, m_model->IsNoHide(rows[i]) ? L"No" : L"Yes");
    }
}

void ExcludeWindowsDlg::UpdateRemoveButton()
{
    EnableWindow(m_removeButton.Handle(), FirstSelectedItem(m_list.Handle()) != -1);
}

void ExcludeWindowsDlg::OnListClick()
{
    POINT point = {};
    GetCursorPos(&point);
    ScreenToClient(m_list.Handle(), &point);
    bool toggled = false;
    const std::vector<std::wstring> rows = m_model->Rows();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    {
        // LVM_GETSUBITEMRECT reads its request from the rectangle it then fills: left holds the
        // part wanted and top the column, where 0 with LVIR_BOUNDS gives the whole row.
        RECT bounds = {};
        bounds.left = LVIR_BOUNDS;
        bounds.top = 0;
        m_list.Send(LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        if (PtInRect(&bounds, point))
        {
            // The row is selected from code, so that a click in any of its columns counts;
            // stateMask limits the change to these two bits.
            LVITEMW state = {};
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            m_list.Send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
        }
        for (int column = 1; column <= 2; ++column)
        {
            RECT cell = {};
            cell.left = LVIR_BOUNDS;
            cell.top = column;
            m_list.Send(LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
            if (!PtInRect(&cell, point))
                continue;
            if (column == 1)
                m_model->ToggleNoMiniature(rows[static_cast<size_t>(row)]);
            else
                m_model->ToggleNoHide(rows[static_cast<size_t>(row)]);
            toggled = true;
        }
    }
    // The refill waits until the loop is done, as it would delete the items whose rectangles are
    // still being asked for.
    if (toggled)
        Refill();
}

void ExcludeWindowsDlg::OnOK()
{
    SettingsStore& store = SettingsStore::Instance();
    store.SetWindowExcludes(m_model->NoMiniatureTexts());
    store.SetDesktopExcludes(m_model->NoHideTexts());
    EndDialog(IDOK);
}

INT_PTR ExcludeWindowsDlg::DialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_LIST_ADD)
        {
            std::wstring text;
            if (m_askText && m_askText(m_hWnd, text))
            {
                m_model->Add(text);
                Refill();
            }
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_LIST_REMOVE)
        {
            const int selected = FirstSelectedItem(m_list.Handle());
            // The range test also covers no selection, -1, in which case nothing is removed.
            if (selected >= 0 && static_cast<size_t>(selected) < m_model->Rows().size())
                m_model->Remove(m_model->Rows()[static_cast<size_t>(selected)]);
            Refill();
            UpdateRemoveButton();
            return TRUE;
        }
        break;
    case WM_NOTIFY:
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom != IDC_LIST_VIEW)
            break;
        if (header->code == NM_CLICK)
            OnListClick();
        // Comes after OnListClick, whose refill may have dropped the selection the button depends
        // on.
        if (header->code == LVN_ITEMCHANGED || header->code == LVN_ITEMACTIVATE || header->code == NM_CLICK)
            UpdateRemoveButton();
        return SetMessageResult(0);
    }
    }
    return KitDialog::DialogProc(message, wParam, lParam);
}
