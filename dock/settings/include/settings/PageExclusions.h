// The settings sheet's exclusions tab: the dock's two live exclusion lists (programs that
// get no running-application icon, programs never minimized into the dock) and the two row
// positions of minimized windows and new icons.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "dock-resources/ResourceIds.h"
#include "engine/ZTDock.h"
#include "foundation/OptionsTable.h"
#include "kit/DataExchange.h"
#include "kit/PropertyPage.h"
#include "settings/PageHeaderImage.h"
#include "settings/UpDownFields.h"

class CPageExclusions : public WTL::CPropertyPageImpl<CPageExclusions>,
                        public WTL::CWinDataExchangeEx<CPageExclusions>
{
public:
    enum { IDD = IDD_PAGE_EXCLUSIONS };

    enum ControlId {
        kListChoiceId = 1028,
        kListId = 1079,
        kAddId = 1082,
        kRemoveId = 1081,
        kMinimizePositionId = 1119,
        kMinimizePositionUpDownId = 1120,
        kNewIconsPositionId = 1063,
        kNewIconsPositionUpDownId = 1122,
        kImagePlaceholderId = 1112,
    };

    BEGIN_MSG_MAP(CPageExclusions)
        CHAIN_MSG_MAP_MEMBER(typedNumbers)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        COMMAND_HANDLER(kListChoiceId, CBN_SELCHANGE, OnListChoiceChanged)
        COMMAND_HANDLER(kAddId, BN_CLICKED, OnAdd)
        COMMAND_HANDLER(kRemoveId, BN_CLICKED, OnRemove)
        NOTIFY_HANDLER(kMinimizePositionUpDownId, UDN_DELTAPOS, OnPositionDelta)
        NOTIFY_HANDLER(kNewIconsPositionUpDownId, UDN_DELTAPOS, OnPositionDelta)
        CHAIN_MSG_MAP(WTL::CPropertyPageImpl<CPageExclusions>)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    BEGIN_DDX_MAP(CPageExclusions)
        DDX_COMBO_INDEX(kListChoiceId, chosenList)
        DDX_LISTBOX_INDEX(kListId, listSelection)
        DDX_INT_RANGE(kMinimizePositionId, minimizePosition, RangeOf(&ZTDockOptions::minimizePosition).minimum,
                      RangeOf(&ZTDockOptions::minimizePosition).maximum)
        DDX_INT_RANGE(kNewIconsPositionId, newIconsPosition, RangeOf(&ZTDockOptions::newIconsPosition).minimum,
                      RangeOf(&ZTDockOptions::newIconsPosition).maximum)
    END_DDX_MAP()

    // Re-reads the controls and lists the chosen exclusion list again; nothing while the
    // page window does not exist.
    void FillList();

    HWND listChoiceWindow = nullptr;
    HWND listWindow = nullptr;
    int chosenList = -1;
    int listSelection = -1;
    int minimizePosition = 0;
    int newIconsPosition = 0;
    tolvane::ExclusionSet* excludedApplications = nullptr;
    tolvane::ExclusionSet* excludedMinimize = nullptr;
    settings::PageHeaderImage image;
    // The dock model the page edits (the dock window's, unless a test put another).
    tolvane::ZTDock* dock = nullptr;
    // The two positions typed beside their arrows.
    settings::UpDownFields typedNumbers;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnListChoiceChanged(WORD, WORD, HWND, BOOL&);
    LRESULT OnAdd(WORD, WORD, HWND, BOOL&);
    LRESULT OnRemove(WORD, WORD, HWND, BOOL&);
    // Either up-down: the option takes position + delta at once, kept in -1000..1000.
    LRESULT OnPositionDelta(int, LPNMHDR, BOOL&);

    // Lists the lines of a combo entry (an unknown entry keeps the list) and sets the
    // horizontal extent.
    void ShowLines(int entry);
    // The widest line of the list (measured on the list box's own device context as it
    // comes, without its font) becomes the horizontal scroll extent; 0 when empty.
    void UpdateHorizontalExtent();
};
