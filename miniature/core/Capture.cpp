// Capturing windows into DibBitmaps: PrintWindow when the system has it, otherwise a
// repaint and a copy from the window's DC.
#include "Capture.h"

#include "GdiOwners.h"

namespace
{
bool g_printWindowForcedOff = false;
CaptureFunction g_captureOverride;

void SizeToWindow(DibBitmap& bitmap, HWND window, RECT& rect)
{
    GetWindowRect(window, &rect);
    bitmap.Release();
    bitmap.width = rect.right - rect.left;
    bitmap.height = rect.bottom - rect.top;
    bitmap.bitsPerPixel = ScreenBitsPerPixel();
    bitmap.Create();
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
    RECT rect;
    SizeToWindow(*this, window, rect);
    if (!valid || !handle)
        return;
    WindowDC from(window);
    MemoryDC to;
    SelectedObject selected(to.Get(), handle);
    BitBlt(to.Get(), 0, 0, width, height, from.Get(), 0, 0, SRCCOPY);
    GdiFlush();
}

void DibBitmap::CaptureByPrintWindow(HWND window)
{
    RECT rect;
    SizeToWindow(*this, window, rect);
    if (!valid || !handle)
        return;
    MemoryDC dc;
    SelectedObject selected(dc.Get(), handle);
    PrintWindowLoader::Instance()(window, dc.Get(), 0);
    GdiFlush();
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
