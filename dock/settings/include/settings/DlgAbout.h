// The dock's modal about box: template 100 of the program's own resources (never
// translated), the program's icon at 128 x 128, its version from its own version resource
// and a link to the home page.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "dock-resources/ResourceIds.h"
#include "kit/Controls.h"
#include "kit/DataExchange.h"
#include "kit/String.h"
#include "kit/Window.h"

class CDlgAbout : public CDialogImpl<CDlgAbout>, public WTL::CWinDataExchange<CDlgAbout>
{
public:
    enum { IDD = IDD_ABOUT };

    enum ControlId {
        kVersionTextId = 1064,
        kCreditsId = 1065,
        kHomePageId = 1128,
    };

    static constexpr const wchar_t* kHomePageAddress = L"https://tolvane.example.org/";
    // Where the icon goes in the client area; the template keeps it free.
    static constexpr POINT kImageOrigin = {10, 20};
    static constexpr int kImageSize = 128;

    CDlgAbout() noexcept;
    ~CDlgAbout() override;

    // Runs the box over the active window, as the settings sheet's "About..." does;
    // answers how it ended (IDOK or IDCANCEL, -1 when it could not be shown).
    static INT_PTR Show();

    BEGIN_MSG_MAP(CDlgAbout)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        COMMAND_ID_HANDLER(IDOK, OnEnd)
        COMMAND_ID_HANDLER(IDCANCEL, OnEnd)
    END_MSG_MAP()

    CString versionText;
    std::unique_ptr<Gdiplus::Bitmap> programImage;
    WTL::CHyperLink homePageLink;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEnd(WORD, WORD id, HWND, BOOL&);
};
