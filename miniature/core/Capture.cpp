// Capturing windows into DibBitmaps: PrintWindow when the system has it, otherwise a
// repaint and a copy from the window's DC. PrintWindow on another program's window can
// report success and leave the picture empty (Wine gives all black): such a picture of a
// window on the screen is taken again from the window's DC.
#include "Capture.h"

#include "GdiOwners.h"

#include <algorithm>

namespace
{
bool g_printWindowForcedOff = false;
CaptureFunction g_captureOverride;

// Sizes the bitmap to the window at the screen's depth. A window that is gone (it closed
// after the windows were listed) or has no area gets no bitmap: false.
bool SizeToWindow(DibBitmap& bitmap, HWND window)
{
    bitmap.Release();
    RECT rect{};
    if (!GetWindowRect(window, &rect) || rect.right <= rect.left || rect.bottom <= rect.top)
    {
        bitmap.width = bitmap.height = 0;
        return false;
    }
    bitmap.width = rect.right - rect.left;
    bitmap.height = rect.bottom - rect.top;
    bitmap.bitsPerPixel = ScreenBitsPerPixel();
    bitmap.Create();
    return bitmap.valid && bitmap.handle;
}

// Copies the whole window, frame and caption included, from its top-left corner into the
// bitmap sized to it.
void CopyFromWindowDC(DibBitmap& bitmap, HWND window)
{
    WholeWindowDC from(window);
    MemoryDC to;
    SelectedObject selected(to.Get(), bitmap.handle);
    BitBlt(to.Get(), 0, 0, bitmap.width, bitmap.height, from.Get(), 0, 0, SRCCOPY);
    GdiFlush();
}

// Whether every pixel of the picture has the same colour: nothing of the window came through.
bool IsOneColour(const DibBitmap& bitmap)
{
    if (!bitmap.IsDib() || bitmap.width <= 0 || bitmap.height <= 0)
        return false;
    GdiFlush();
    if (bitmap.bitsPerPixel == 16)
    {
        const uint16_t first = *static_cast<const uint16_t*>(bitmap.Row(0));
        for (int y = 0; y < bitmap.height; ++y)
        {
            const auto* row = static_cast<const uint16_t*>(bitmap.Row(y));
            if (std::any_of(row, row + bitmap.width, [first](uint16_t p) { return p != first; }))
                return false;
        }
        return true;
    }
    // The fourth byte is not part of the colour (fresh bitmaps carry a marker there).
    const uint32_t first = *static_cast<const uint32_t*>(bitmap.Row(0)) & 0xFFFFFFu;
    for (int y = 0; y < bitmap.height; ++y)
    {
        const auto* row = static_cast<const uint32_t*>(bitmap.Row(y));
        if (std::any_of(row, row + bitmap.width, [first](uint32_t p) { return (p & 0xFFFFFFu) != first; }))
            return false;
    }
    return true;
}
} // namespace

PrintWindowLoader::PrintWindowLoader()
{
    module_ = LoadLibraryW(L"USER32.dll");
    if (module_)
        function_ = reinterpret_cast<Function>(
            reinterpret_cast<void*>(GetProcAddress(module_, "PrintWindow")));
    available = function_ != nullptr;
}

PrintWindowLoader::~PrintWindowLoader()
{
    if (module_)
        FreeLibrary(module_);
}

PrintWindowLoader& PrintWindowLoader::Instance()
{
    static PrintWindowLoader loader;
    return loader;
}

BOOL PrintWindowLoader::operator()(HWND window, HDC dc, UINT flags) const
{
    return available && function_ ? function_(window, dc, flags) : FALSE;
}

void DibBitmap::CaptureByPaint(HWND window)
{
    SendMessageW(window, WM_PAINT, 0, 0);
    if (SizeToWindow(*this, window))
        CopyFromWindowDC(*this, window);
}

void DibBitmap::CaptureByPrintWindow(HWND window)
{
    if (!SizeToWindow(*this, window))
        return;
    {
        MemoryDC dc;
        SelectedObject selected(dc.Get(), handle);
        PrintWindowLoader::Instance()(window, dc.Get(), 0);
        GdiFlush();
    }
    if (IsOneColour(*this) && IsWindowVisible(window) && !IsIconic(window))
        CopyFromWindowDC(*this, window);
}

bool IsPrintWindowAvailable()
{
    return !g_printWindowForcedOff && PrintWindowLoader::Instance().available;
}

DibBitmap* CaptureWindow(HWND window)
{
    if (g_captureOverride)
        return g_captureOverride(window);
    auto* bitmap = new DibBitmap;
    // A hung program would block this thread in the synchronous paint request.
    if (IsHungAppWindow(window))
        return bitmap;
    if (IsPrintWindowAvailable())
        bitmap->CaptureByPrintWindow(window);
    else
        bitmap->CaptureByPaint(window);
    return bitmap;
}

void SetPrintWindowUnavailableForTesting(bool unavailable)
{
    g_printWindowForcedOff = unavailable;
}

void SetCaptureForTesting(CaptureFunction capture)
{
    g_captureOverride = std::move(capture);
}
