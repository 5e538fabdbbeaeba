// A picture of a settings page, taken from the image library "Fennick.dll" by its PNG id
// and drawn at its own size 20 pixels right of and below the top-left corner of a
// placeholder control.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

namespace settings {

class PageImage
{
public:
    // Drops a picture loaded before, then loads the one of that id; false when it is missing.
    bool Load(int resourceId);
    // Loads the picture drawn at a placeholder of the page. The placeholder is hidden once the
    // picture is there: a visible one would paint its background over the picture.
    bool LoadFor(HWND page, int placeholderId, int resourceId);
    bool IsLoaded() const { return bitmap != nullptr; }
    int Width() const;
    int Height() const;
    Gdiplus::Bitmap* Get() const { return bitmap.get(); }

    // Draws at the placeholder's corner moved by (20, 20); nothing without a picture.
    void DrawAtPlaceholder(Gdiplus::Graphics& graphics, HWND page, int placeholderId) const;

private:
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

} // namespace settings
