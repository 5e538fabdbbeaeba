// One frame of a program file's first icon group, read from the file's resources as it
// is stored, with its alpha channel.
#pragma once

#include <windows.h>
#include <gdiplus.h>

namespace settings {

// The 32-bit frame of exactly side x side pixels of the first icon group of the file at
// path, as a bitmap with straight alpha; null when the file has no such frame. The caller
// owns the bitmap.
Gdiplus::Bitmap* LoadIconFrameBitmap(const wchar_t* path, int side);

} // namespace settings
