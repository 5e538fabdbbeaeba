// Thumbnails for the dialogs' image lists.
#include "foundation/ImageListEx.h"

#include <memory>

#include "GdiHandles.h"
#include "foundation/BitmapScale.h"
#include "foundation/ShellIcons.h"

// The bitmap stays with the caller. A failure is silent and adds no entry, so callers must not
// assume that the list has grown by one.
void CImageListEx::AddBitmap(Gdiplus::Bitmap* bitmap, int width, int height)
{
    if (bitmap == nullptr)
        return;
    std::unique_ptr<Gdiplus::Image> thumbnail(
        bitmap->GetThumbnailImage(static_cast<UINT>(width), static_cast<UINT>(height),
                                  nullptr, nullptr));
    if (thumbnail == nullptr || thumbnail->GetLastStatus() != Gdiplus::Ok)
        return;
    HBITMAP rawHandle = nullptr;
    // The thumbnail is a plain image wrapper around a native bitmap.
    auto* native = reinterpret_cast<Gdiplus::GpBitmap*>(NativeImageOf(thumbnail.get()));
    // The last argument is the background colour: transparent parts are laid over opaque black.
    if (Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap(native, &rawHandle, 0xFF000000) !=
        Gdiplus::Ok)
        return;
    // The image list keeps its own copy of the pixels.
    GdiObjectHandle<HBITMAP> handle(rawHandle);
    ImageList_Add(imageList, handle.Get(), nullptr);
}

void CImageListEx::AddImageFile(const wchar_t* path, int width, int height)
{
    if (path == nullptr)
        return;
    Gdiplus::Bitmap bitmap(path);
    if (bitmap.GetLastStatus() == Gdiplus::Ok)
        AddBitmap(&bitmap, width, height);
}

void CImageListEx::AddIconFile(const wchar_t* path, int width, int height)
{
    // The icon is loaded at 128 x 128 and AddBitmap then scales it to the list's size. A failed
    // load gives null, which AddBitmap ignores.
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadShellIconBitmap(path, 128, 128));
    AddBitmap(bitmap.get(), width, height);
}

void CImageListEx::AddShellIcon(const wchar_t* path, int width, int height)
{
    AddIconFile(path, width, height);
}
