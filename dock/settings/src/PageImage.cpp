// Page pictures from the image library.
#include "settings/PageImage.h"

#include "foundation/ImageLoad.h"
#include "settings/PageControls.h"

namespace settings {

namespace {
// Keeps one library picture for a page and draws it, at its own pixel size, offset from a
// placeholder's client area. LoadFor hides that placeholder once loading succeeds; its rectangle
// stays readable while hidden.
constexpr wchar_t kImageLibrary[] = L"Fennick.dll";
constexpr int kImageOffset = 20;
} // namespace

bool PageImage::Load(int resourceId)
{
    // The old picture goes first, so after a failed load there is none and both sizes are 0.
    bitmap.reset();
    bitmap.reset(LoadPngResource(kImageLibrary, resourceId));
    return IsLoaded();
}

bool PageImage::LoadFor(HWND page, int placeholderId, int resourceId)
{
    if (!Load(resourceId))
        return false;
    ::ShowWindow(::GetDlgItem(page, placeholderId), SW_HIDE);
    return true;
}

int PageImage::Width() const { return bitmap ? static_cast<int>(bitmap->GetWidth()) : 0; }

int PageImage::Height() const { return bitmap ? static_cast<int>(bitmap->GetHeight()) : 0; }

void PageImage::DrawAtPlaceholder(Gdiplus::Graphics& graphics, HWND page, int placeholderId) const
{
    if (!bitmap)
        return;
    const RECT place = ControlRectInPage(page, placeholderId);
    graphics.DrawImage(bitmap.get(), place.left + kImageOffset, place.top + kImageOffset, Width(), Height());
}

} // namespace settings
