// The appearance tab of the settings sheet: icon and magnified sizes, magnification, the
// number of magnifying items, background opacity, the theme and its import, and whether
// running indicators and poofs are hidden. Every change goes to the dock at once.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "dock-resources/ResourceIds.h"
#include "foundation/OptionsTable.h"
#include "kit/DataExchange.h"
#include "kit/PropertyPage.h"
#include "kit/String.h"
#include "settings/PageHeaderImage.h"
#include "settings/PageValues.h"
#include "settings/UpDownFields.h"

class ZTDockWnd;

class CPageAppearance : public WTL::CPropertyPageImpl<CPageAppearance>,
                        public WTL::CWinDataExchangeEx<CPageAppearance>
{
public:
    enum { IDD = IDD_PAGE_APPEARANCE };

    // Control ids of the template.
    enum : int {
        IdMagnifySize = 1001,
        IdMagnification = 1003,
        IdTheme = 1004,
        IdBackgroundAlpha = 1005,
        IdSmallSize = 1022,
        IdMagnifySizeText = 1023,
        IdSmallSizeText = 1024,
        IdHideIndicators = 1025,
        IdItemsMagnifyArrows = 1026,
        IdItemsMagnify = 1027,
        IdImport = 1071,
        IdHidePoofs = 1087,
        IdArrowsImagePlace = 1109,
        IdTagsImagePlace = 1110,
    };

    BEGIN_MSG_MAP(CPageAppearance)
        CHAIN_MSG_MAP_MEMBER(typedNumbers)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        COMMAND_HANDLER(IdMagnification, BN_CLICKED, OnMagnificationClicked)
        COMMAND_HANDLER(IdImport, BN_CLICKED, OnImportClicked)
        COMMAND_HANDLER(IdHideIndicators, BN_CLICKED, OnHideIndicatorsClicked)
        COMMAND_HANDLER(IdHidePoofs, BN_CLICKED, OnHidePoofsClicked)
        COMMAND_HANDLER(IdTheme, CBN_SELCHANGE, OnThemeChanged)
        NOTIFY_HANDLER(IdSmallSize, NM_CUSTOMDRAW, OnSmallSizeDrawn)
        NOTIFY_HANDLER(IdMagnifySize, NM_CUSTOMDRAW, OnMagnifySizeDrawn)
        NOTIFY_HANDLER(IdBackgroundAlpha, NM_CUSTOMDRAW, OnBackgroundAlphaDrawn)
        NOTIFY_HANDLER(IdItemsMagnifyArrows, UDN_DELTAPOS, OnItemsMagnifyArrows)
        CHAIN_MSG_MAP(WTL::CPropertyPageImpl<CPageAppearance>)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CPageAppearance)
        DDX_ENTRY_(IdTheme, DDX_ComboName(IdTheme, themeName, bSaveAndValidate))
        DDX_TRACKBAR_POS(IdSmallSize, smallSize)
        DDX_TRACKBAR_POS(IdMagnifySize, magnifySize)
        DDX_CHECK(IdMagnification, magnification)
        DDX_TRACKBAR_POS(IdBackgroundAlpha, backgroundAlpha)
        DDX_TEXT(IdSmallSizeText, smallSizeText)
        DDX_TEXT(IdMagnifySizeText, magnifySizeText)
        DDX_INT_RANGE(IdItemsMagnify, itemsMagnify, RangeOf(&ZTDockOptions::itemsMagnify).minimum,
                      RangeOf(&ZTDockOptions::itemsMagnify).maximum)
        DDX_CHECK(IdHideIndicators, hideIndicators)
        DDX_CHECK(IdHidePoofs, hidePoofs)
    END_DDX_MAP()

    // The theme combo: on load an exact name first, else the first entry beginning with it.
    BOOL DDX_ComboName(UINT id, CString& text, BOOL save);

    // Lists the theme folders again and selects the current theme.
    void FillThemeCombo();

    // A failed read beeps and puts the focus into the field, unless a trackbar's repaint
    // was reading: see ReadControlsForRepaint.
    void OnDataExchangeError(UINT id, BOOL save);

    CString themeName;
    int smallSize = 0;
    int magnifySize = 0;
    int magnification = 0;
    int backgroundAlpha = 0;
    CString smallSizeText;
    CString magnifySizeText;
    int itemsMagnify = 0;
    int hideIndicators = 0;
    int hidePoofs = 0;
    settings::AppliedValue appliedSmallSize;
    settings::AppliedValue appliedMagnifySize;
    settings::AppliedValue appliedBackgroundAlpha;
    ZTDockWnd* dock = nullptr;
    settings::PageHeaderImage arrowsImage;
    settings::PageHeaderImage tagsImage;
    // The number typed beside the items-to-magnify arrows.
    settings::UpDownFields typedNumbers;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMagnificationClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnImportClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnHideIndicatorsClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnHidePoofsClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnThemeChanged(WORD, WORD, HWND, BOOL&);
    LRESULT OnSmallSizeDrawn(int, LPNMHDR, BOOL&);
    LRESULT OnMagnifySizeDrawn(int, LPNMHDR, BOOL&);
    LRESULT OnBackgroundAlphaDrawn(int, LPNMHDR, BOOL&);
    LRESULT OnItemsMagnifyArrows(int, LPNMHDR, BOOL&);

    // Reads the controls for a trackbar's repaint. A repaint is no step of the user's: a
    // number out of range in the field must not beep and take the focus then, or the
    // trackbar that just got the focus loses it at once and its keys go into the field.
    void ReadControlsForRepaint();

    // Applies a size trackbar's new position and shows it as "N pixels".
    void ApplySizeTrackbar(int trackbarId, int textId, int& option, settings::AppliedValue& applied);

    bool readingForRepaint = false;
};
