// The modeless item properties dialog: edits one dock item's name, link, arguments and work
// folder (or a docklet's two arguments), show state, same-instance flag and custom icon.
// Icon changes reach the item at once, the other fields when the dialog closes (OK and
// Cancel alike) or is bound to another item. The item is held by its id and looked up before
// every use, so an item that left the dock is never touched. Made with new; its final
// message clears the owner's pointer and deletes it.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <iterator>

#include "dock-resources/ResourceIds.h"
#include "kit/DataExchange.h"
#include "kit/String.h"
#include "kit/Window.h"

class ZTDockItem;

class CDlgItemProperties : public CDialogImpl<CDlgItemProperties>,
                           public WTL::CWinDataExchange<CDlgItemProperties>
{
public:
    enum { IDD = IDD_ITEM_PROPERTIES };

    // owner is the field that holds this dialog, set to null in the final message.
    explicit CDlgItemProperties(CDlgItemProperties** owner = nullptr) noexcept;

    BEGIN_MSG_MAP(CDlgItemProperties)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        COMMAND_ID_HANDLER(IDOK, OnClose)
        COMMAND_ID_HANDLER(IDCANCEL, OnClose)
        COMMAND_ID_HANDLER(kLinkBrowseId, OnBrowseLink)
        COMMAND_ID_HANDLER(kIconButtonId, OnChooseIcon)
        COMMAND_ID_HANDLER(kCustomIconId, OnCustomIcon)
    ALT_MSG_MAP(1)
        MESSAGE_HANDLER(WM_DROPFILES, OnDropFiles)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CDlgItemProperties)
        DDX_TEXT(kNameId, m_name)
        DDX_TEXT(kLinkId, m_link)
        DDX_TEXT(kWorkFolderId, m_workFolder)
        DDX_TEXT(kArgumentsId, m_arguments)
        DDX_CHECK(kSameInstanceId, m_sameInstance)
        DDX_CHECK(kCustomIconId, m_customIcon)
        DDX_COMBO_INDEX(kShowComboId, m_showIndex)
        DDX_TEXT(kArgumentsLabelId, m_argumentsLabel)
        DDX_TEXT(kWorkFolderLabelId, m_workFolderLabel)
    END_DDX_MAP()

    static constexpr int kSameInstanceId = 1024;
    static constexpr int kCustomIconId = 1025;
    static constexpr int kShowComboId = 1028;
    static constexpr int kNameId = 1046;
    static constexpr int kLinkId = 1047;
    static constexpr int kArgumentsId = 1048;
    static constexpr int kWorkFolderId = 1049;
    static constexpr int kIconButtonId = 1050;
    static constexpr int kIconFrameId = 1052;
    static constexpr int kLinkBrowseId = 1070;
    static constexpr int kWorkFolderLabelId = 1082;
    static constexpr int kArgumentsLabelId = 1083;
    // The longest dropped path taken as an icon.
    static constexpr int kMaxDroppedPath = 390;

    // Writes the controls back to the bound item, then binds item (null: none). The caller
    // then sends WM_INITDIALOG so that the dialog shows it.
    void SetItem(ZTDockItem* item);
    // The bound item, or null when none is bound or it has left the dock.
    ZTDockItem* GetItem() const;
    // An item is leaving the dock: when it is the bound one, the dialog lets go of it
    // without writing anything.
    void ItemRemoved(const ZTDockItem* item);
    // Closes the window (the final message then deletes the object).
    void OnClose();

protected:
    void OnFinalMessage(HWND window) override;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    // OK writes the controls back to the item; Cancel (also Esc and the close box) discards.
    LRESULT OnClose(WORD, WORD id, HWND, BOOL&);
    LRESULT OnBrowseLink(WORD, WORD, HWND, BOOL&);
    LRESULT OnChooseIcon(WORD, WORD, HWND, BOOL&);
    LRESULT OnCustomIcon(WORD, WORD, HWND, BOOL&);
    LRESULT OnDropFiles(UINT, WPARAM, LPARAM, BOOL&);

    void Fill(ZTDockItem& item);
    void WriteBack();
    // Leaves the item as the dialog found it: the texts are not written, and an icon applied
    // meanwhile gives way to the one the item had.
    void Discard();
    // The item's icon becomes the picture at path (empty: its default icon); the dock and
    // the dialog show it at once.
    void ApplyIcon(ZTDockItem& item, const CString& path);
    void EnableIconControls();
    CString AppFolder() const;
    RECT IconFrameRect() const;

    HWND m_showCombo = nullptr;
    HWND m_linkBrowse = nullptr;
    HWND m_iconButton = nullptr;
    HWND m_linkEdit = nullptr;
    CString m_name;
    CString m_link;
    CString m_workFolder;
    CString m_arguments;
    int m_sameInstance = 0;
    int m_customIcon = 0;
    int m_showIndex = -1;
    CString m_argumentsLabel;
    CString m_workFolderLabel;
    CContainedWindow m_iconFrame;
    INT_PTR m_itemId = 0;
    bool m_bound = false;
    CString m_iconPath;
    // The item's icon path when the dialog took the item, restored by Cancel.
    CString m_openedIconPath;
    bool m_autoComplete = false;
    CDlgItemProperties** m_owner;
};
