// The position tab of the settings sheet: twelve radios choose the dock's screen position,
// a trackbar its margin along the edge, and a picture of a screen marks where the dock is.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "dock-resources/ResourceIds.h"
#include "kit/DataExchange.h"
#include "kit/PropertyPage.h"
#include "settings/PageHeaderImage.h"

class ZTDockWnd;

class CPagePosition : public WTL::CPropertyPageImpl<CPagePosition>, public WTL::CWinDataExchangeEx<CPagePosition>
{
public:
    enum { IDD = IDD_PAGE_POSITION };

    enum : int {
        IdMargin = 1000,
        IdFirstRadio = 1006,
        IdLastRadio = 1017,
        IdPreview = 1105,
    };
    // Controls enabled together with the margin trackbar.
    static constexpr int MarginCompanions[3] = {1019, 1020, 1021};

    BEGIN_MSG_MAP(CPagePosition)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        COMMAND_RANGE_HANDLER(IdFirstRadio, IdLastRadio, OnRadio)
        NOTIFY_HANDLER(IdMargin, NM_CUSTOMDRAW, OnMarginDrawn)
        CHAIN_MSG_MAP(WTL::CPropertyPageImpl<CPagePosition>)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CPagePosition)
        DDX_RADIO(IdFirstRadio, position)
    END_DDX_MAP()

    // Shows the dock's position and margin again (after a position command from the dock's
    // menu); nothing while the page or the dock window does not exist.
    void Refresh();

    HWND marginTrackbar = nullptr;
    int position = 0;
    int margin = 0;
    ZTDockWnd* dock = nullptr;
    settings::PageHeaderImage screenImage;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRadio(WORD, WORD, HWND, BOOL&);
    LRESULT OnMarginDrawn(int, LPNMHDR, BOOL&);

    void EnableMarginControls(bool enable);
};
