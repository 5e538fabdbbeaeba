// Adds thumbnails of bitmaps, image files and icons to an image list it does not own.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>

class CImageListEx {
public:
    explicit CImageListEx(HIMAGELIST imageList = nullptr) : imageList(imageList) {}

    // A thumbnail of that size on black, added without a mask; nothing for null.
    void AddBitmap(Gdiplus::Bitmap* bitmap, int width, int height);
    // A file that fails to load adds nothing.
    void AddImageFile(const wchar_t* path, int width, int height);
    void AddIconFile(const wchar_t* path, int width, int height);
    void AddShellIcon(const wchar_t* path, int width, int height);

    HIMAGELIST imageList;
};
