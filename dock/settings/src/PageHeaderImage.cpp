// Loading and drawing a page's header picture.
#include "settings/PageHeaderImage.h"

#include "foundation/ImageLoad.h"

namespace settings {

// Holds one picture from a library and draws it over a page at the place of a placeholder control.
// LoadFor hides the placeholder only after a successful load, so a failed one leaves it visible;
// Draw still uses its position.
bool PageHeaderImage::Load(int resourceId)
{
    bitmap.reset();
    bitmap.reset(LoadPngResource(L"Fennick.dll", resourceId));
    return bitmap != nullptr;
}

bool PageHeaderImage::LoadFor(HWND page, int placeholderId, int resourceId)
{
    if (!Load(resourceId))
        return false;
    ::ShowWindow(::GetDlgItem(page, placeholderId), SW_HIDE);
    return true;
}

void PageHeaderImage::Draw(HWND page, HDC dc, int placeholderId) const
{
    HWND placeholder = ::GetDlgItem(page, placeholderId);
    if (!bitmap || !placeholder)
        return;
    RECT rect = {};
    ::GetWindowRect(placeholder, &rect);
    ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
    // With the placeholder at 10, 15 in the page, the picture starts at 30, 35.
    DrawAt(dc, bitmap.get(), rect.left + 20, rect.top + 20);
}

void PageHeaderImage::DrawAt(HDC dc, Gdiplus::Bitmap* picture, int x, int y)
{
    if (!picture || !dc)
        return;
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    // Giving the size in pixels keeps GDI+ from scaling by the picture's stored resolution.
    graphics.DrawImage(picture, x, y, static_cast<INT>(picture->GetWidth()), static_cast<INT>(picture->GetHeight()));
}

} // namespace settings
