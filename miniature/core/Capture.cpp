// Capturing windows into DibBitmaps: PrintWindow when the system has it, otherwise a
// repaint and a copy from the window's DC. PrintWindow on another program's window can
// report success and leave the picture empty (Wine gives all black): such a picture of a
// window on the screen is taken again from the window's DC, unless one of this process's
// own windows (the view, the progress popup) covers part of it there.
#include "Capture.h"

#include "GdiOwners.h"
#include "WindowUtils.h"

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

// Whether a visible window of this process lies above the window and over part of it that
// is on the screen: the view or the progress popup. The screen there shows them, not the
// window. Only the screen counts: a maximized window reaches past the screen's edges by its
// frame, where the popup lies once it is moved out of sight.
bool CoveredByOwnWindow(HWND window)
{
    RECT whole{};
    if (!GetWindowRect(window, &whole))
        return false;
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT screen{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT rect{};
    if (!IntersectRect(&rect, &whole, &screen))
        return false;
    const DWORD ownProcess = GetCurrentProcessId();
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
    {
        DWORD process = 0;
        GetWindowThreadProcessId(above, &process);
        RECT aboveRect{}, common{};
        if (process == ownProcess && IsWindowVisible(above) && GetWindowRect(above, &aboveRect) &&
            IntersectRect(&common, &rect, &aboveRect))
            return true;
    }
    return false;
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
    {
        CopyFromWindowDC(*this, window);
        fromScreen = true;
    }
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
    if (!IsOneColour() || !IsWindowVisible(window) || IsIconic(window))
        return;
    fromScreen = true;
    if (!CoveredByOwnWindow(window))
    {
        // What another window uncovered a moment ago is painted before it is copied.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        CopyFromWindowDC(*this, window);
    }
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
    // A program that does not answer would block this thread in the synchronous paint
    // request: it is given a bounded time to show that it still answers.
    if (IsHungAppWindow(window) || !AnswersWithin(window))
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
