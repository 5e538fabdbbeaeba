// The window colour dialog and its entry dialog.
#include "WindowColorDialog.h"

#include "GdiOwners.h"
#include "ListDialogIds.h"
#include "SettingsStore.h"
#include "SystemUtils.h"
#include "WindowUtils.h"

// Edits a list of window titles with colours: WindowColorDialog works on its own copy of the
// store's list and writes it back on OK, while SetWindowColorDialog asks for one title and colour.
// An entry goes in through SetEntry before the entry dialog runs and comes out through GetEntry
// afterwards. The list model decides whether a title may be used, and its refusal makes Add and
// Edit ask again.
SetWindowColorDialog::SetWindowColorDialog(HWND parent) : KitDialog(IDD_SETWINDOWCOLOR, parent) {}

void SetWindowColorDialog::SetEntry(const WindowColor& entry)
{
    m_title = entry.title;
    m_red = entry.r;
    m_green = entry.g;
    m_blue = entry.b;
}

WindowColor SetWindowColorDialog::GetEntry() const
{
    return {m_title, m_red, m_green, m_blue};
}

BOOL SetWindowColorDialog::OnInitDialog()
{
    m_swatch.Bind(m_hWnd, IDC_ENTRY_SWATCH);
    m_titleEdit.Bind(m_hWnd, IDC_ENTRY_TEXT);
    m_titleEdit.SetText(m_title);
    return TRUE;
}

void SetWindowColorDialog::OnOK()
{
    // The text is copied while the control still exists; GetEntry reads the member after the
    // dialog has closed.
    m_title = m_titleEdit.Text();
    EndDialog(IDOK);
}

void SetWindowColorDialog::PaintSwatch()
{
    // The swatch static only draws a frame, so this fill is not painted over.
    HWND swatch = m_swatch.Handle();
    RECT rect = {};
    GetClientRect(swatch, &rect);
    WindowDC dc(swatch);
    GdiObject<HBRUSH> brush(CreateSolidBrush(RGB(m_red, m_green, m_blue)));
    // Declared after the brush and so destroyed before it, as a brush must not be deleted while
    // selected into a DC.
    SelectedObject selected(dc.Get(), brush.Get());
    Rectangle(dc.Get(), rect.left, rect.top, rect.right, rect.bottom);
}

INT_PTR SetWindowColorDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_ENTRY_CHANGECOLOR)
        {
            if (ChooseRgb(m_hWnd, m_red, m_green, m_blue))
            {
                // Invalidating and updating at once brings a WM_PAINT, whose handler fills the
                // swatch with the new colour.
                InvalidateRect(m_hWnd, nullptr, TRUE);
                UpdateWindow(m_hWnd);
            }
            return TRUE;
        }
        break;
    case WM_PAINT:
    {
        // Let the dialog paint first, then fill the swatch over it.
        DefWindowProcW(m_hWnd, message, wParam, lParam);
        PaintSwatch();
        return TRUE;
    }
    }
    return KitDialog::DialogProc(message, wParam, lParam);
}

WindowColorDialog::WindowColorDialog(HWND parent)
    : KitDialog(IDD_WINDOWCOLORS, parent), m_colors(SettingsStore::Instance().GetWindowColors())
{
    m_askEntry = [](HWND owner, WindowColor& entry) {
        SetWindowColorDialog dialog(owner);
        dialog.SetEntry(entry);
        if (dialog.DoModal() != IDOK)
            return false;
        // Reached only after IDOK, so a cancelled dialog leaves the caller's entry as it was.
        entry = dialog.GetEntry();
        return true;
    };
    m_reportDuplicate = [](HWND owner) {
        MessageBoxW(owner, L"Please select another title text. \n\nYou already have a color for this title text.",
                    L"Color Code Exists", MB_OK);
    };
}

BOOL WindowColorDialog::OnInitDialog()
{
    m_list.Bind(m_hWnd, IDC_LIST_VIEW);
    Refill();
    m_list.InsertColumn(0, L"Title", 150);
    m_list.InsertColumn(1, L"Color", 50);
    return TRUE;
}

void WindowColorDialog::Refill()
{
    m_list.DeleteAllItems();
    const std::vector<WindowColor>& colors = m_colors.Colors();
    // Row i shows entry i: editing, removing and custom drawing use the row number as an index
    // into m_colors, so this order has to hold.
    for (size_t i = 0; i < colors.size(); ++i)
        m_list.InsertItem(static_cast<int>(i), colors[i].title);
}

void WindowColorDialog::OnAdd()
{
    WindowColor entry;
    // A refused entry keeps its title and colour, so the next round starts from what the user
    // typed; Cancel ends the loop with nothing added.
    while (m_askEntry(m_hWnd, entry))
    {
        if (m_colors.Add(entry))
            break;
        m_reportDuplicate(m_hWnd);
    }
    Refill();
}

void WindowColorDialog::OnEdit()
{
    const int selected = FirstSelectedItem(m_list.Handle());
    if (selected < 0 || static_cast<size_t>(selected) >= m_colors.Colors().size())
        return;
    // The dialog edits a copy, so the list stays unchanged until the model accepts it.
    WindowColor entry = m_colors.Colors()[static_cast<size_t>(selected)];
    while (m_askEntry(m_hWnd, entry))
    {
        if (m_colors.Edit(static_cast<size_t>(selected), entry))
            break;
        m_reportDuplicate(m_hWnd);
    }
    Refill();
}

// The list view asks in stages: the control's stage is answered with a request for one call per
// item, the item's with one per cell, and the cell's sets the colours. The answers go through
// SetMessageResult because for WM_NOTIFY a dialog procedure's own return value only says that the
// message was handled.
INT_PTR WindowColorDialog::OnCustomDraw(NMLVCUSTOMDRAW& draw)
{
    switch (draw.nmcd.dwDrawStage)
    {
    case CDDS_PREPAINT:
        return SetMessageResult(CDRF_NOTIFYITEMDRAW);
    case CDDS_ITEMPREPAINT:
        return SetMessageResult(CDRF_NOTIFYSUBITEMDRAW);
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
    {
        const size_t row = draw.nmcd.dwItemSpec;
        if (draw.iSubItem == 1 && row < m_colors.Colors().size())
        {
            const WindowColor& color = m_colors.Colors()[row];
            // Text in the background's colour disappears, which leaves the cell as a plain patch
            // of the entry's colour.
            draw.clrText = draw.clrTextBk = RGB(color.r, color.g, color.b);
        }
        else
        {
            // Colours set for one cell can carry over to the next, so the others get the system
            // colours explicitly.
            draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
            draw.clrTextBk = GetSysColor(COLOR_WINDOW);
        }
        return SetMessageResult(CDRF_DODEFAULT);
    }
    }
    return SetMessageResult(CDRF_DODEFAULT);
}

void WindowColorDialog::OnOK()
{
    EndDialog(IDOK);
    // This is the class's one write to the store, so closing without OK drops additions, edits and
    // removals alike.
    SettingsStore::Instance().SetWindowColors(m_colors.Colors());
}

INT_PTR WindowColorDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDC_LIST_ADD:
            OnAdd();
            return TRUE;
        case IDC_LIST_EDIT:
            OnEdit();
            return TRUE;
        case IDC_LIST_REMOVE:
        {
            const int selected = FirstSelectedItem(m_list.Handle());
            if (selected >= 0)
                m_colors.Remove(static_cast<size_t>(selected));
            Refill();
            return TRUE;
        }
        }
        break;
    case WM_NOTIFY:
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom == IDC_LIST_VIEW && header->code == NM_CUSTOMDRAW)
            return OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        break;
    }
    }
    return KitDialog::DialogProc(message, wParam, lParam);
}
