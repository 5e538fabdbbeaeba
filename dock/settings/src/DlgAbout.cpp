// The about box: version line, program icon and home-page link.
#include "settings/DlgAbout.h"

#include "engine/ZTDock.h"
#include "foundation/ShellIcons.h"
#include "foundation/ZTDockOptions.h"
#include "settings/AboutVersion.h"
#include "settings/DialogDock.h"
#include "settings/IconFrame.h"
#include "settings/PageHeaderImage.h"

CDlgAbout::CDlgAbout() noexcept
{
    // The template is the program's own, whatever language library is current.
    UseTemplateModule(nullptr);
}

CDlgAbout::~CDlgAbout() = default;

INT_PTR CDlgAbout::Show()
{
    CDlgAbout about;
    return about.DoModal(::GetActiveWindow());
}

LRESULT CDlgAbout::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    CenterWindow();
    homePageLink.SubclassWindow(GetDlgItem(kHomePageId));
    homePageLink.SetHyperLink(kHomePageAddress);
    SetDlgItemText(kVersionTextId, versionText);

    CString folder;
    if (tolvane::ZTDock* dock = settings::CurrentDock())
        folder = dock->options->appFolder;
    const CString path = folder + L"Tolvane.exe";
    programImage.reset();
    // The program's own frame of the box's size, pixel for pixel; the shell's extractor may
    // answer with a smaller system-sized icon (Wine's always does), blurred when stretched.
    programImage.reset(settings::LoadIconFrameBitmap(path, kImageSize));
    if (!programImage)
        programImage.reset(LoadShellIconBitmap(path, kImageSize, kImageSize));

    versionText = settings::AboutVersionText(path);
    SetDlgItemText(kVersionTextId, versionText);
    return TRUE;
}

LRESULT CDlgAbout::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(&paint);
    settings::PageHeaderImage::DrawAt(dc, programImage.get(), kImageOrigin.x, kImageOrigin.y);
    EndPaint(&paint);
    return 0;
}

LRESULT CDlgAbout::OnEnd(WORD, WORD id, HWND, BOOL&)
{
    EndDialog(id);
    return 0;
}
