// Image files, icon files and PNG resources as GDI+ bitmaps.
#include "foundation/ImageLoad.h"

#include <objidl.h>

#include <cstring>
#include <memory>

#include "GdiHandles.h"
#include "foundation/BitmapScale.h"
#include "foundation/GlobalMemory.h"
#include "foundation/IconBitmap.h"
#include "foundation/ModuleHolder.h"
#include "foundation/ShellIcons.h"
#include "foundation/ShellPaths.h"

namespace {

// Releases a COM interface when the scope ends.
struct StreamRelease {
    // No null check is needed: unique_ptr calls its deleter only for a non-null pointer.
    void operator()(IStream* stream) const { stream->Release(); }
};

} // namespace

Gdiplus::Bitmap* LoadBitmapFile(const wchar_t* path, Gdiplus::PixelFormat format, int width,
                                int height)
{
    if (path == nullptr)
        return nullptr;
    Gdiplus::Bitmap* bitmap = new Gdiplus::Bitmap(path);
    // The resize also runs when both sizes are zero. It replaces the bitmap, which keeps its file
    // locked while it lives, by one in memory. After a failure the pointer is still valid for the
    // delete.
    if (bitmap->GetLastStatus() != Gdiplus::Ok || !ResizeBitmap(bitmap, format, width, height)) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

Gdiplus::Bitmap* LoadIconFileBitmap(const wchar_t* path, int width, int height)
{
    if (width == 0)
        width = 128;
    if (height == 0)
        height = 128;
    // An icon loaded from a file is not shared and must be destroyed; IconHandle does so after the
    // conversion. A failed load passes null on, and HiconToBitmap returns null.
    IconHandle icon(static_cast<HICON>(
        LoadImageW(nullptr, path, IMAGE_ICON, width, height, LR_LOADFROMFILE)));
    return HiconToBitmap(icon.Get(), width, height);
}

Gdiplus::Bitmap* LoadItemImage(const wchar_t* path, int width, int height)
{
    if (path == nullptr || !IsPathFound(path))
        return nullptr;
    if (EndsWithNoCase(path, L".ico"))
        return LoadShellIconBitmap(path, width, height);
    return LoadBitmapFile(path, PixelFormat32bppARGB, width, height);
}

Gdiplus::Bitmap* LoadPngResource(const wchar_t* libraryPath, int resourceId)
{
    // Loaded as data only, so none of the library's code runs. The resource bytes lie inside the
    // module and are valid only while it stays loaded.
    CModuleExT library(libraryPath, LOAD_LIBRARY_AS_DATAFILE);
    if (!library.IsLoaded())
        return nullptr;
    HRSRC resource = FindResourceW(library, MAKEINTRESOURCEW(resourceId), RT_RCDATA);
    if (resource == nullptr)
        return nullptr;
    const DWORD size = SizeofResource(library, resource);
    HGLOBAL loaded = LoadResource(library, resource);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (size == 0 || bytes == nullptr)
        return nullptr;

    CGlobalT<true> memory;
    // CreateStreamOnHGlobal requires movable memory, hence the lock around the copy.
    if (!memory.Alloc(GMEM_MOVEABLE, size) || memory.Lock() == nullptr)
        return nullptr;
    memcpy(memory.GetPointer(), bytes, size);
    memory.Unlock();

    IStream* rawStream = nullptr;
    // The memory stays with its owner: the stream does not free it.
    if (FAILED(CreateStreamOnHGlobal(memory.GetHandle(), FALSE, &rawStream)))
        return nullptr;
    // Declared after the memory and before the decoded bitmap: destruction runs in reverse, so the
    // bitmap goes first, then the stream, then the memory.
    std::unique_ptr<IStream, StreamRelease> stream(rawStream);
    Gdiplus::Bitmap decoded(stream.get(), FALSE);
    if (decoded.GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    // GDI+ may decode lazily from its source: copy the pixels before the stream, the memory
    // and the library go.
    return CopyToArgbBitmap(decoded).release();
}
