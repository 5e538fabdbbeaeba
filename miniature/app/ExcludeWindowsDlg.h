// The exclusion dialog: one row per exclusion text with its two switches ("Do miniature",
// "Allow Hide"), toggled by a click in the cell; "&Close" stores both lists. Also the
// small entry dialog for a new text.
#pragma once

#include "ExclusionListModel.h"
#include "KitControls.h"
#include "KitDialog.h"

#include <functional>
#include <memory>

class XCludeDlgText : public KitDialog
{
public:
    explicit XCludeDlgText(HWND parent);
    std::wstring m_text;

protected:
    void OnOK() override;
};

class ExcludeWindowsDlg : public KitDialog
{
public:
    explicit ExcludeWindowsDlg(HWND parent);

    void Refill();
    ExclusionListModel& Model() { return *m_model; }
    KitListView& List() { return m_list; }
    // Asks for a new text; tests put their own in.
    std::function<bool(HWND owner, std::wstring& text)> m_askText;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnListClick();
    void UpdateRemoveButton();

    KitListView m_list;
    KitButton m_removeButton;
    std::unique_ptr<ExclusionListModel> m_model;
};
