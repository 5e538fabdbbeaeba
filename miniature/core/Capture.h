// Window pictures for the miniature view: PrintWindow looked up at run time, with a
// repaint-and-copy path where it is missing or leaves the picture of a window on the
// screen one colour, and test seams for both.
#pragma once

#include "DibBitmap.h"

#include <functional>

class PrintWindowLoader
{
public:
    using Function = BOOL(WINAPI*)(HWND, HDC, UINT);

    static PrintWindowLoader& Instance();
    ~PrintWindowLoader();
    PrintWindowLoader(const PrintWindowLoader&) = delete;
    PrintWindowLoader& operator=(const PrintWindowLoader&) = delete;

    bool available = false;
    // PrintWindow when available; otherwise nothing.
    BOOL operator()(HWND window, HDC dc, UINT flags) const;

private:
    PrintWindowLoader();
    HMODULE module_ = nullptr;
    Function function_ = nullptr;
};

// A new bitmap with the window's picture, frame included, owned by the caller. It is not
// valid when creation failed, for a window that is gone, and for a hung window, which is
// not asked to paint at all.
DibBitmap* CaptureWindow(HWND window);

// Test seams. The first makes PrintWindow count as missing; the second replaces every
// capture (an empty function restores the real one).
void SetPrintWindowUnavailableForTesting(bool unavailable);
bool IsPrintWindowAvailable();
using CaptureFunction = std::function<DibBitmap*(HWND)>;
void SetCaptureForTesting(CaptureFunction capture);
