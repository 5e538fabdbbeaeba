// Reading an icon frame's pixels straight from the resource: an icon made from it and
// copied back through GDI may lose its alpha on the way (a screen-compatible colour
// bitmap has none), and the shell's extractor may answer with a smaller system-sized icon.
#include "settings/IconFrame.h"

#include <cstring>
#include <memory>

#include "foundation/ModuleHolder.h"

namespace settings {

namespace {

BOOL CALLBACK TakeFirstGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    auto* first = reinterpret_cast<LPCWSTR*>(found);
    // A named group's name lives only during the enumeration; the program's are numbered.
    if (IS_INTRESOURCE(name))
        *first = name;
    return *first == nullptr;
}

const BYTE* ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type, DWORD& size)
{
    HRSRC found = ::FindResourceW(module, name, type);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    size = found ? ::SizeofResource(module, found) : 0;
    return loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
}

} // namespace

Gdiplus::Bitmap* LoadIconFrameBitmap(const wchar_t* path, int side)
{
    CModuleExT module(path, LOAD_LIBRARY_AS_DATAFILE);
    if (!module.IsLoaded() || side <= 0)
        return nullptr;
    LPCWSTR group = nullptr;
    ::EnumResourceNamesW(module, RT_GROUP_ICON, &TakeFirstGroup, reinterpret_cast<LONG_PTR>(&group));
    DWORD size = 0;
    const BYTE* directory = group ? ResourceBytes(module, group, RT_GROUP_ICON, size) : nullptr;
    if (!directory)
        return nullptr;
    const int id = ::LookupIconIdFromDirectoryEx(const_cast<BYTE*>(directory), TRUE, side, side, LR_DEFAULTCOLOR);
    const BYTE* bits = id > 0 ? ResourceBytes(module, MAKEINTRESOURCEW(id), RT_ICON, size) : nullptr;
    BITMAPINFOHEADER header = {};
    if (!bits || size < sizeof(header))
        return nullptr;
    memcpy(&header, bits, sizeof(header));
    // The colour rows follow the header bottom-up; the height counts the mask rows too.
    const size_t stride = static_cast<size_t>(side) * 4;
    if (header.biSize != sizeof(header) || header.biWidth != side || header.biHeight != 2 * side ||
        header.biBitCount != 32 || header.biCompression != BI_RGB ||
        size < sizeof(header) + stride * static_cast<size_t>(side))
        return nullptr;

    auto bitmap = std::make_unique<Gdiplus::Bitmap>(side, side, PixelFormat32bppARGB);
    Gdiplus::Rect whole(0, 0, side, side);
    Gdiplus::BitmapData data = {};
    if (bitmap->GetLastStatus() != Gdiplus::Ok ||
        bitmap->LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return nullptr;
    const BYTE* colour = bits + sizeof(header);
    for (int y = 0; y < side; ++y) {
        memcpy(static_cast<BYTE*>(data.Scan0) + static_cast<INT_PTR>(y) * data.Stride,
               colour + static_cast<size_t>(side - 1 - y) * stride, stride);
    }
    bitmap->UnlockBits(&data);
    return bitmap.release();
}

} // namespace settings
