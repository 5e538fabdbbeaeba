// Icons as 32-bit ARGB GDI+ bitmaps. On a 32-bit screen the icon's own bits are copied so
// that its alpha channel survives; otherwise GDI+'s icon conversion is drawn.
#pragma once

#include <windows.h>
#include <gdiplus.h>

// A new bitmap of the icon (the caller owns it), or null. A dimension of the icon that
// cannot be told takes the default.
Gdiplus::Bitmap* HiconToBitmap(HICON icon, int defaultWidth, int defaultHeight);

// The colour depth of the screen in bits per pixel. Returns the source used before; null
// restores the real screen's.
using ScreenDepthSource = int (*)();
ScreenDepthSource SetScreenDepthSource(ScreenDepthSource source);
