// Image loading for docklets: Brindle asks the dock to load the picture (the dock answers
// with a GDI+ bitmap made in its own module) and hands the docklet an HBITMAP instead.
#include <windows.h>
#include <gdiplus.h>

#include <cstring>

#include "BrindleModule.h"
#include "BrindlePaths.h"
#include "brindle/Brindle.h"
#include "brindle/BrindleMessages.h"
#include "brindle/ForeignImage.h"

namespace {

// Asks the dock for `file`; a bitmap that failed to load is released and gives null.
Gdiplus::Bitmap* RequestBitmap(HWND dock, const std::wstring& file) {
    auto* bitmap = reinterpret_cast<Gdiplus::Bitmap*>(
        SendMessageW(dock, WM_ZTDOCK_LOADIMAGE, 0, reinterpret_cast<LPARAM>(file.c_str())));
    if (bitmap != nullptr && bitmap->GetLastStatus() != Gdiplus::Ok) {
        brindle::ReleaseForeignImage(bitmap);
        return nullptr;
    }
    return bitmap;
}

// Some docklets pass UTF-16 text where 8-bit text is expected. Text of ASCII letters then
// reads as a single 8-bit character, and only then is the text read again as UTF-16, up
// to its zero unit and at most kMaxPath units.
bool MayBeUtf16Text(const char* text) {
    return text != nullptr && text[0] != '\0' && text[1] == '\0';
}

std::wstring ReadAsUtf16(const char* text) {
    std::wstring wide;
    for (int i = 0; i < brindle::kMaxPath; ++i) {
        wchar_t unit;
        std::memcpy(&unit, text + i * sizeof(wchar_t), sizeof(unit));  // the text may be unaligned
        if (unit == L'\0')
            break;
        wide.push_back(unit);
    }
    return wide;
}

}  // namespace

HBITMAP __cdecl BrindleLoadImage(HINSTANCE docklet, HWND dock, const char* path) {
    if (brindle::IsLibraryDisabled())
        return nullptr;
    return brindle::NoThrow<HBITMAP>(nullptr, [&]() -> HBITMAP {
        const std::wstring folder = brindle::FolderFromModulePath(brindle::ModulePath(docklet));
        Gdiplus::Bitmap* bitmap =
            RequestBitmap(dock, brindle::ImageRequestPath(folder, brindle::FromSystemCodePage(path)));
        if (bitmap == nullptr && MayBeUtf16Text(path))
            bitmap = RequestBitmap(dock, brindle::ImageRequestPath(folder, ReadAsUtf16(path)));
        if (bitmap == nullptr)
            return nullptr;

        HBITMAP result = nullptr;
        if (bitmap->GetHBITMAP(Gdiplus::Color(0xFF000000), &result) != Gdiplus::Ok)
            result = nullptr;
        brindle::ReleaseForeignImage(bitmap);
        return result;
    });
}
