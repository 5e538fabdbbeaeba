// The settings sheet's menu tab: the item menu's "show in Explorer" entry with its caption,
// file extensions and registered types in folder menus, and the settings entries in every
// item's menu. Changes take effect when the dock next builds a menu.
#pragma once

#include <windows.h>

#include "dock-resources/ResourceIds.h"
#include "kit/DataExchange.h"
#include "kit/PropertyPage.h"
#include "kit/String.h"

namespace tolvane {
class ZTDock;
}

class CPageMenu : public WTL::CPropertyPageImpl<CPageMenu>, public WTL::CWinDataExchangeEx<CPageMenu>
{
public:
    enum { IDD = IDD_PAGE_MENU };

    enum ControlId {
        kShowInExplorerId = 1124,
        kShowInExplorerLabelId = 1125,
        kLabelCaptionId = 1007,
        kHideFileExtensionId = 1004,
        kOnlyRegisteredId = 1006,
        kShowSettingsAllItemsId = 1011,
    };

    BEGIN_MSG_MAP(CPageMenu)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_HANDLER(kShowInExplorerId, BN_CLICKED, OnShowInExplorer)
        COMMAND_HANDLER(kHideFileExtensionId, BN_CLICKED, OnCheckBox)
        COMMAND_HANDLER(kOnlyRegisteredId, BN_CLICKED, OnCheckBox)
        COMMAND_HANDLER(kShowSettingsAllItemsId, BN_CLICKED, OnCheckBox)
        COMMAND_HANDLER(kShowInExplorerLabelId, EN_CHANGE, OnLabelChanged)
        CHAIN_MSG_MAP(WTL::CPropertyPageImpl<CPageMenu>)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    BEGIN_DDX_MAP(CPageMenu)
        DDX_CHECK(kShowInExplorerId, showInExplorer)
        DDX_CHECK(kHideFileExtensionId, hideFileExtension)
        DDX_CHECK(kOnlyRegisteredId, onlyRegistered)
        DDX_CHECK(kShowSettingsAllItemsId, showSettingsAllItems)
        DDX_TEXT(kShowInExplorerLabelId, showInExplorerLabel)
    END_DDX_MAP()

    CString showInExplorerLabel;
    bool showInExplorer = false;
    bool hideFileExtension = false;
    bool onlyRegistered = false;
    bool showSettingsAllItems = false;
    // The dock model the page edits (the dock window's, unless a test put another).
    tolvane::ZTDock* dock = nullptr;
    // Set once the page has filled its controls: the caption field's own fill is no edit.
    bool initialized = false;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnShowInExplorer(WORD, WORD, HWND, BOOL&);
    LRESULT OnCheckBox(WORD, WORD, HWND, BOOL&);
    LRESULT OnLabelChanged(WORD, WORD, HWND, BOOL&);

    // The caption field and its label are usable only while the entry is shown.
    void EnableLabel(bool enable);
};
