// Blank images for pictures that failed to load.
#include "settings/ImageListSlots.h"

#include <gdiplus.h>

#include "foundation/ImageListEx.h"

namespace settings {

// Appends blank bitmaps of the list's own icon size until it holds count images, so that later
// image indices stay in step; a longer list is left alone.
void PadImageList(HIMAGELIST list, int count)
{
    int width = 0;
    int height = 0;
    if (!list || !ImageList_GetIconSize(list, &width, &height))
        return;
    while (ImageList_GetImageCount(list) < count) {
        const int before = ImageList_GetImageCount(list);
        Gdiplus::Bitmap blank(width, height, PixelFormat32bppARGB);
        CImageListEx(list).AddBitmap(&blank, width, height);
        // An append that adds nothing would otherwise keep this loop running forever.
        if (ImageList_GetImageCount(list) == before)
            return;
    }
}

} // namespace settings
