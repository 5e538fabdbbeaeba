// The settings sheet's performance tab: the drawing quality ("Normal" or "High") and the
// speeds at which the magnification grows and shrinks (1..32 steps), applied to the dock
// at once.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "dock-resources/ResourceIds.h"
#include "kit/DataExchange.h"
#include "kit/PropertyPage.h"
#include "kit/String.h"
#include "settings/PageValues.h"

namespace tolvane {
class ZTDock;
}

class CPagePerformance : public WTL::CPropertyPageImpl<CPagePerformance>,
                         public WTL::CWinDataExchangeEx<CPagePerformance>
{
public:
    enum { IDD = IDD_PAGE_PERFORMANCE };

    enum ControlId {
        kQualityId = 1094,
        kTransitionInId = 1092,
        kTransitionOutId = 1093,
    };

    BEGIN_MSG_MAP(CPagePerformance)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_HANDLER(kQualityId, CBN_SELCHANGE, OnQualityChanged)
        NOTIFY_HANDLER(kTransitionInId, NM_CUSTOMDRAW, OnTransitionDrawn)
        NOTIFY_HANDLER(kTransitionOutId, NM_CUSTOMDRAW, OnTransitionDrawn)
        CHAIN_MSG_MAP(WTL::CPropertyPageImpl<CPagePerformance>)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    BEGIN_DDX_MAP(CPagePerformance)
        DDX_COMBO_TEXT(kQualityId, quality)
        DDX_TRACKBAR_POS(kTransitionInId, transitionInPosition)
        DDX_TRACKBAR_POS(kTransitionOutId, transitionOutPosition)
    END_DDX_MAP()

    HWND transitionOutWindow = nullptr;
    HWND transitionInWindow = nullptr;
    HWND qualityWindow = nullptr;
    CString quality;
    int transitionInPosition = 0;
    int transitionOutPosition = 0;
    // The dock model the page edits (the dock window's, unless a test put another).
    tolvane::ZTDock* dock = nullptr;
    settings::AppliedValue appliedTransitionIn;
    settings::AppliedValue appliedTransitionOut;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnQualityChanged(WORD, WORD, HWND, BOOL&);
    // A trackbar repaints: a position that moved since the last applied one goes to the dock.
    LRESULT OnTransitionDrawn(int, LPNMHDR, BOOL&);
};
