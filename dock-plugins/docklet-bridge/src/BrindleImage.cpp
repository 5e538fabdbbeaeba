// Image loading for docklets: Brindle asks the dock to load the picture (the dock answers
// with a GDI+ bitmap made in its own module) and hands the docklet an HBITMAP instead.
#include <windows.h>
#include <gdiplus.h>

#include <cstring>

#include "BrindleModule.h"
#include "BrindlePaths.h"
#include "brindle/Brindle.h"
#include "brindle/BrindleMessages.h"
#include "brindle/DockRequest.h"
#include "brindle/ForeignImage.h"

namespace {

// Asks the dock for `file`; a bitmap that failed to load is released and gives null.
Gdiplus::Bitmap* RequestBitmap(HWND dock, const std::wstring& file) {
    auto* bitmap = reinterpret_cast<Gdiplus::Bitmap*>(
        brindle::SendDockRequest(dock, WM_ZTDOCK_LOADIMAGE, 0, reinterpret_cast<LPARAM>(file.c_str())));
    if (bitmap != nullptr && bitmap->GetLastStatus() != Gdiplus::Ok) {
        brindle::ReleaseForeignImage(bitmap);
        return nullptr;
    }
    return bitmap;
}

// Bytes readable from `start` on, up to `wanted`: committed pages that allow reading, over
// as many regions as the range spans.
size_t ReadableBytes(const char* start, size_t wanted) {
    constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                                PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    size_t readable = 0;
    while (readable < wanted) {
        MEMORY_BASIC_INFORMATION region{};
        if (VirtualQuery(start + readable, &region, sizeof(region)) == 0 || region.State != MEM_COMMIT ||
            (region.Protect & kReadable) == 0 || (region.Protect & PAGE_GUARD) != 0)
            break;
        readable += static_cast<const char*>(region.BaseAddress) + region.RegionSize - (start + readable);
    }
    return readable < wanted ? readable : wanted;
}

// Some docklets pass UTF-16 text where 8-bit text is expected: text of ASCII letters then
// reads as a single 8-bit character. Nothing tells how long the caller's buffer is, so the
// text counts as UTF-16 only when its units, read no further than the memory that can be
// read, end in a zero unit within kMaxPath units, and hold printable characters. A text
// of one unit is the 8-bit text again and is not asked for twice. Empty when not proven.
std::wstring ProvenUtf16Text(const char* text) {
    if (text == nullptr || text[0] == '\0' || text[1] != '\0')
        return std::wstring();
    const size_t units = ReadableBytes(text, (brindle::kMaxPath + 1) * sizeof(wchar_t)) / sizeof(wchar_t);
    std::wstring wide;
    for (size_t i = 0; i < units; ++i) {
        wchar_t unit;
        std::memcpy(&unit, text + i * sizeof(wchar_t), sizeof(unit));  // the text may be unaligned
        if (unit == L'\0')
            return wide.size() >= 2 ? wide : std::wstring();
        if (unit < L' ')
            return std::wstring();
        wide.push_back(unit);
    }
    return std::wstring();  // no zero unit where it could be read
}

}  // namespace

HBITMAP __cdecl BrindleLoadImage(HINSTANCE docklet, HWND dock, const char* path) {
    if (brindle::IsLibraryDisabled())
        return nullptr;
    return brindle::NoThrow<HBITMAP>(nullptr, [&]() -> HBITMAP {
        const std::wstring folder = brindle::FolderFromModulePath(brindle::ModulePath(docklet));
        Gdiplus::Bitmap* bitmap =
            RequestBitmap(dock, brindle::ImageRequestPath(folder, brindle::FromSystemCodePage(path)));
        if (bitmap == nullptr) {
            const std::wstring wide = ProvenUtf16Text(path);
            if (!wide.empty())
                bitmap = RequestBitmap(dock, brindle::ImageRequestPath(folder, wide));
        }
        if (bitmap == nullptr)
            return nullptr;

        HBITMAP result = nullptr;
        if (bitmap->GetHBITMAP(Gdiplus::Color(0xFF000000), &result) != Gdiplus::Ok)
            result = nullptr;
        brindle::ReleaseForeignImage(bitmap);
        return result;
    });
}
