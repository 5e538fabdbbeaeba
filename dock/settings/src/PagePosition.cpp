// The position tab: margin range at opening, the radios, the margin trackbar and the preview.
#include "settings/PagePosition.h"

#include "engine/ZTDockWnd.h"
#include "foundation/ZTDockOptions.h"
#include "settings/PageControls.h"
#include "settings/PositionPreview.h"

namespace {
// Lets the user choose the dock's position and margin, applies both to the running dock at once
// and paints a small preview. Clicks on the radios go through OnRadio, and Refresh sends it one
// for the stored position so that the margin controls and preview follow. The margin member
// carries the trackbar's value between the handlers. OnPaint draws from the dock's own position,
// so that must be updated before the preview is invalidated.
constexpr int kScreenImage = 1000;
// The top byte is the opacity: the outline is white at about half (0x80 of 0xFF), the fill at
// about a quarter.
constexpr Gdiplus::ARGB kMarkLine = 0x80FFFFFF;
constexpr Gdiplus::ARGB kMarkFill = 0x40FFFFFF;
} // namespace

LRESULT CPagePosition::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    dock = settings::FetchDockWindow();
    marginTrackbar = GetDlgItem(IdMargin);
    if (!dock)
        return TRUE;
    // Measured once, along the edge the dock is on now.
    RECT screen = {};
    RECT dockRect = {};
    dock->GetScreenRect(&screen);
    dock->GetDockRect(&dockRect);
    const int range = settings::MarginRange(screen, dockRect, dock->position, dock->maxLength, dock->normalLength);
    ::SendMessageW(marginTrackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, range));
    // Must be loaded before Refresh, which sends it to the trackbar, and after the range is set,
    // or the trackbar would cut the position to its old range.
    margin = dock->options->positionMargin;
    screenImage.LoadFor(m_hWnd, IdPreview, kScreenImage);
    Refresh();
    return TRUE;
}

// The settings sheet calls this too, possibly before this page has been shown; a sheet creates a
// page's window only when it is needed, hence the window check.
void CPagePosition::Refresh()
{
    if (!::IsWindow(m_hWnd) || !dock)
        return;
    position = dock->options->position;
    DoDataExchange(FALSE, IdFirstRadio);
    ::SendMessageW(marginTrackbar, TBM_SETPOS, TRUE, margin);
    // The position indexes the radio table next, so a stored value outside it stops here.
    if (position < 0 || position >= settings::PositionCount)
        return;
    const int radioId = settings::PositionRadioIds[position];
    // Checking a radio from code sends no click, so one is sent by hand. OnRadio then finds the
    // position unchanged and updates only the margin controls and the preview, without applying
    // settings to the dock.
    SendMessage(WM_COMMAND, MAKEWPARAM(radioId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(radioId)));
}

void CPagePosition::EnableMarginControls(bool enable)
{
    ::EnableWindow(marginTrackbar, enable);
    for (int id : MarginCompanions)
        ::EnableWindow(GetDlgItem(id), enable);
}

LRESULT CPagePosition::OnRadio(WORD code, WORD id, HWND radio, BOOL& handled)
{
    const int chosen = settings::PositionOfRadio(id);
    if (code != BN_CLICKED || chosen < 0) {
        // Leaves commands that are not clicks on a position radio to the other handlers.
        handled = FALSE;
        return 0;
    }
    if (::SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_UNCHECKED)
        return 0;
    // Done even when the position is unchanged, because the click sent by Refresh relies on it.
    EnableMarginControls(settings::IsMarginUsed(chosen));
    if (dock && dock->options->position != chosen) {
        dock->options->position = chosen;
        // The margin's sign follows the new position, so the model takes it first.
        dock->position = chosen;
        dock->SetPositionMargin(margin);
        dock->ApplySettings(chosen, false);
    }
    // Makes OnPaint run again and draw the mark at the position just stored in the dock.
    settings::InvalidateControlArea(m_hWnd, IdPreview, 0);
    return 0;
}

// Runs whenever the trackbar is drawn, which happens while it is dragged but also on plain
// repaints. Comparing with the stored margin keeps those repaints from applying the settings
// again.
LRESULT CPagePosition::OnMarginDrawn(int, LPNMHDR, BOOL&)
{
    DoDataExchange(TRUE, IdFirstRadio);
    margin = static_cast<int>(::SendMessageW(marginTrackbar, TBM_GETPOS, 0, 0));
    if (dock && margin != dock->options->positionMargin) {
        dock->options->positionMargin = margin;
        dock->SetPositionMargin(margin);
        dock->ApplySettings(-1, false);
    }
    return CDRF_DODEFAULT;
}

LRESULT CPagePosition::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    // Called even when there is nothing to draw: it validates the window, and without that Windows
    // would keep sending WM_PAINT.
    HDC dc = BeginPaint(&paint);
    if (screenImage.IsLoaded() && dock) {
        const RECT area = settings::ControlRectInPage(m_hWnd, IdPreview);
        const int w = screenImage.Width();
        const int h = screenImage.Height();
        const settings::PreviewLayout layout = settings::ComputePreviewLayout(area, w, h);
        settings::PageHeaderImage::DrawAt(dc, screenImage.Get(), static_cast<int>(layout.imageOrigin.x),
                                          static_cast<int>(layout.imageOrigin.y));
        // Drawn after the picture so that the translucent mark blends over it. The GDI+ objects
        // end with this block, before EndPaint gives the device context back.
        Gdiplus::Graphics graphics(dc);
        const settings::DockMark mark = settings::ComputeDockMark(dock->position, layout.screenArea);
        const RECT& r = mark.rect;
        Gdiplus::Pen pen{Gdiplus::Color(kMarkLine), 1.0f};
        graphics.DrawRectangle(&pen, static_cast<int>(r.left), static_cast<int>(r.top),
                               static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
        graphics.DrawLine(&pen, static_cast<int>(mark.dividerFrom.x), static_cast<int>(mark.dividerFrom.y),
                          static_cast<int>(mark.dividerTo.x), static_cast<int>(mark.dividerTo.y));
        Gdiplus::SolidBrush fill{Gdiplus::Color(kMarkFill)};
        graphics.FillRectangle(&fill, static_cast<int>(r.left), static_cast<int>(r.top),
                               static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
    }
    EndPaint(&paint);
    return 0;
}
