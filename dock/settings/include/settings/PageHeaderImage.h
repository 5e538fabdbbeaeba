// A settings page's header picture: a PNG resource of the image library, loaded when the
// page opens and drawn in its paint handler beside a placeholder control. A missing
// library or picture leaves the page without it.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

namespace settings {

class PageHeaderImage
{
public:
    // Loads the picture of that id from "Fennick.dll" (an older one is freed first);
    // answers whether there is one now.
    bool Load(int resourceId);
    // Loads the picture drawn at a placeholder of the page. The placeholder is hidden once the
    // picture is there: a visible one would paint its background over the picture.
    bool LoadFor(HWND page, int placeholderId, int resourceId);
    Gdiplus::Bitmap* Get() const noexcept { return bitmap.get(); }
    bool IsLoaded() const noexcept { return bitmap != nullptr; }
    int Width() const { return bitmap ? static_cast<int>(bitmap->GetWidth()) : 0; }
    int Height() const { return bitmap ? static_cast<int>(bitmap->GetHeight()) : 0; }

    // Draws the picture at the placeholder's top-left corner in page coordinates, moved
    // 20 pixels right and 20 down, at its own size.
    void Draw(HWND page, HDC dc, int placeholderId) const;

    // Draws a bitmap at (x, y) at its own size with high-quality bicubic interpolation;
    // nothing for a null bitmap.
    static void DrawAt(HDC dc, Gdiplus::Bitmap* picture, int x, int y);

private:
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

} // namespace settings
