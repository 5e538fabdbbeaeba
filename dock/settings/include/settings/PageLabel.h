// The label tab of the settings sheet: the label's font, size and style, the colours and
// opacities of its text, outline and shadow, hiding and fading, and a preview drawn the way
// the dock draws a caption. Every change goes to the dock's label at once.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "dock-resources/ResourceIds.h"
#include "kit/DataExchange.h"
#include "kit/PropertyPage.h"
#include "kit/String.h"
#include "settings/ButtonColor.h"
#include "settings/PageHeaderImage.h"
#include "settings/PageValues.h"

// A dialog page whose controls are bound in two ways: the message map routes clicks, selections,
// colour notifications and trackbar repaints to handlers, and the DDX map copies control states to
// and from the plain members. Bold and italic share one handler, as do the three colour buttons
// and the three opacity trackbars, so a shared handler must tell its controls apart by id. Entries
// the page does not handle go on to the property-page base and are then reflected to the controls.
class ZTDockWnd;

class CPageLabel : public WTL::CPropertyPageImpl<CPageLabel>, public WTL::CWinDataExchangeEx<CPageLabel>
{
public:
    // CPropertyPageImpl reads this name to find the dialog template it creates.
    enum { IDD = IDD_PAGE_LABEL };

    // These must match the ids in the page's dialog template, because both maps find their
    // controls by them.
    enum : int {
        IdBold = 1024,
        IdItalic = 1025,
        IdFont = 1028,
        IdFontSize = 1029,
        IdTextColor = 1036,
        IdEdgeColor = 1037,
        IdShadowColor = 1038,
        IdPreview = 1045,
        IdTextAlpha = 1066,
        IdEdgeAlpha = 1067,
        IdShadowAlpha = 1068,
        IdHideLabel = 1074,
        IdFadeLabel = 1085,
        IdStyle = 1089,
        IdImagePlace = 1111,
    };
    // The option value each colour button shows as automatic.
    static constexpr COLORREF TextColorDefault = 0xFFFFFF;
    static constexpr COLORREF EdgeColorDefault = 0;
    static constexpr COLORREF ShadowColorDefault = 0;

    // The order matters: the page's own entries come first, then the base, and reflection last.
    // Reflection sends WM_DRAWITEM and WM_COMMAND back to the control they came from, which the
    // owner-drawn colour buttons need to paint themselves and open their picker.
    BEGIN_MSG_MAP(CPageLabel)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        COMMAND_HANDLER(IdBold, BN_CLICKED, OnStyleClicked)
        COMMAND_HANDLER(IdItalic, BN_CLICKED, OnStyleClicked)
        COMMAND_HANDLER(IdHideLabel, BN_CLICKED, OnHideLabelClicked)
        COMMAND_HANDLER(IdFadeLabel, BN_CLICKED, OnFadeLabelClicked)
        COMMAND_HANDLER(IdFont, CBN_SELCHANGE, OnFontChanged)
        COMMAND_HANDLER(IdFontSize, CBN_SELCHANGE, OnFontSizeChanged)
        NOTIFY_HANDLER(IdTextColor, WTL::COLORBN_ACCEPTED, OnColorAccepted)
        NOTIFY_HANDLER(IdEdgeColor, WTL::COLORBN_ACCEPTED, OnColorAccepted)
        NOTIFY_HANDLER(IdShadowColor, WTL::COLORBN_ACCEPTED, OnColorAccepted)
        NOTIFY_HANDLER(IdTextAlpha, NM_CUSTOMDRAW, OnAlphaDrawn)
        NOTIFY_HANDLER(IdEdgeAlpha, NM_CUSTOMDRAW, OnAlphaDrawn)
        NOTIFY_HANDLER(IdShadowAlpha, NM_CUSTOMDRAW, OnAlphaDrawn)
        CHAIN_MSG_MAP(WTL::CPropertyPageImpl<CPageLabel>)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    BEGIN_DDX_MAP(CPageLabel)
        DDX_COMBO_INDEX(IdFont, fontSelection)
        DDX_COMBO_INDEX(IdFontSize, fontSizeSelection)
        DDX_CHECK(IdBold, bold)
        DDX_CHECK(IdItalic, italic)
        DDX_TRACKBAR_POS(IdShadowAlpha, shadowAlphaPosition)
        DDX_TRACKBAR_POS(IdTextAlpha, textAlphaPosition)
        DDX_TRACKBAR_POS(IdEdgeAlpha, edgeAlphaPosition)
        DDX_CHECK(IdHideLabel, hideLabel)
        DDX_CHECK(IdFadeLabel, fadeLabel)
    END_DDX_MAP()

    // Invalidates the inside of the preview frame.
    void RefreshPreview();

    HWND styleCombo = nullptr;
    HWND fontSizeCombo = nullptr;
    HWND fontCombo = nullptr;
    HWND shadowAlphaTrackbar = nullptr;
    HWND textAlphaTrackbar = nullptr;
    HWND edgeAlphaTrackbar = nullptr;
    // These are objects rather than handles because each subclasses its button and receives that
    // window's messages, so they must live as long as the windows.
    WTL::CButtonColorEx shadowColorButton;
    WTL::CButtonColorEx edgeColorButton;
    WTL::CButtonColorEx textColorButton;
    HWND previewFrame = nullptr;
    // An index of -1 means that no entry is selected.
    int fontSelection = -1;
    int fontSizeSelection = -1;
    int bold = 0;
    int italic = 0;
    int shadowAlphaPosition = 0;
    int textAlphaPosition = 0;
    int edgeAlphaPosition = 0;
    int hideLabel = 0;
    int fadeLabel = 0;
    CString fontName;
    ZTDockWnd* dock = nullptr;
    settings::PageHeaderImage labelImage;
    // A COLORREF holds no opacity; that is kept apart, in the trackbar positions.
    COLORREF colorLabel = 0;
    COLORREF colorEdge = 0;
    COLORREF colorShadow = 0;
    // Starting at 0 means that Take(0) answers false until some other position has been taken.
    settings::AppliedValue appliedEdgeAlpha{0};
    settings::AppliedValue appliedTextAlpha{0};
    settings::AppliedValue appliedShadowAlpha{0};

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnStyleClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnHideLabelClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnFadeLabelClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnFontChanged(WORD, WORD, HWND, BOOL&);
    LRESULT OnFontSizeChanged(WORD, WORD, HWND, BOOL&);
    // Runs for an accepted pick even if the colour is the same as before; a cancelled pick does
    // not come here.
    LRESULT OnColorAccepted(int, LPNMHDR, BOOL&);
    // Trackbars send NM_CUSTOMDRAW for every repaint, moved or not.
    LRESULT OnAlphaDrawn(int, LPNMHDR, BOOL&);

    void FillFontCombo();
    void SetUpColorButton(WTL::CButtonColorEx& button, int id, COLORREF value, COLORREF automatic);
    // The label measures itself anew and lets go of its item; the preview follows.
    void RemeasureLabel();
    void DrawPreview(Gdiplus::Graphics& graphics);
};
