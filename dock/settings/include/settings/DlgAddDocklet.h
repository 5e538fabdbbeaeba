// The modeless add-docklet dialog: lists the docklet libraries of one kind found below the
// dock's "docklets" folder and the docklets already in the dock, shows what a chosen
// library says about itself and asks the dock window to add it. It is made with new; its
// final message clears the owner's pointer and deletes it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "brindle/BrindleMessages.h"
#include "dock-resources/ResourceIds.h"
#include "kit/Controls.h"
#include "kit/String.h"
#include "kit/Window.h"
#include "settings/DockletLibraries.h"

class CDlgAddDocklet : public CDialogImpl<CDlgAddDocklet>
{
public:
    enum { IDD = IDD_ADD_DOCKLET };

    // owner is the field that holds this dialog, set to null in the final message.
    explicit CDlgAddDocklet(CDlgAddDocklet** owner) noexcept;

    BEGIN_MSG_MAP(CDlgAddDocklet)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_ZTDOCK_RESCANDOCKLETS, OnRescanDocklets)
        NOTIFY_HANDLER(kAvailableListId, LVN_ITEMCHANGED, OnAvailableChanged)
        COMMAND_ID_HANDLER(kAddButtonId, OnAdd)
        COMMAND_HANDLER(kKindComboId, CBN_SELCHANGE, OnKindChange)
        // A drop-down closed by a click beside its entries puts back the entry it opened on
        // without a selection change: the lists follow the entry shown.
        COMMAND_HANDLER(kKindComboId, CBN_CLOSEUP, OnKindChange)
        COMMAND_ID_HANDLER(IDOK, OnClose)
        COMMAND_ID_HANDLER(IDCANCEL, OnClose)
    END_MSG_MAP()

    static constexpr int kKindComboId = 1028;
    static constexpr int kAvailableListId = 1056;
    static constexpr int kInDockListId = 1060;
    static constexpr int kNameTextId = 1046;
    static constexpr int kAuthorTextId = 1057;
    static constexpr int kVersionTextId = 1058;
    static constexpr int kNotesTextId = 1059;
    static constexpr int kAddButtonId = 1061;

    // Closes the window (the final message then deletes the object).
    void OnClose();

protected:
    void OnFinalMessage(HWND window) override;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRescanDocklets(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnAvailableChanged(int, LPNMHDR, BOOL&);
    LRESULT OnAdd(WORD, WORD, HWND, BOOL&);
    LRESULT OnKindChange(WORD, WORD, HWND, BOOL&);
    LRESULT OnClose(WORD, WORD, HWND, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);

    // Empties and refills both lists, scanning the folder again when asked; the dock item
    // at leaveOut (-1 none) counts as gone.
    void FillLists(bool scan, int leaveOut);
    void ShowInformation(int entryIndex);
    void ShowTexts();
    // Empties the four information texts: no docklet is selected.
    void ClearTexts();
    void ReadTexts();
    int SelectedAvailable() const;

    HWND m_kindCombo = nullptr;
    HWND m_availableList = nullptr;
    HWND m_inDockList = nullptr;
    CString m_author;
    CString m_notes;
    CString m_version;
    CString m_name;
    kit::ImageListOwner m_inDockImages;
    kit::ImageListOwner m_availableImages;
    std::vector<settings::DockletEntry> m_entries;
    int m_kind = settings::kSecondKindDocklet;
    CDlgAddDocklet** m_owner;
};
