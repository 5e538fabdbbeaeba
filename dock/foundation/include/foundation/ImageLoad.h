// Loading the dock's pictures from image files, ".ico" files and PNG resources. Every
// bitmap is new, 32-bit ARGB unless asked otherwise, and owned by the caller; null when
// the source fails.
#pragma once

#include <windows.h>
#include <gdiplus.h>

// The file drawn at that size and format (0 keeps a dimension); the file is not held
// open afterwards.
Gdiplus::Bitmap* LoadBitmapFile(const wchar_t* path, Gdiplus::PixelFormat format, int width,
                                int height);

// An ".ico" file loaded as an icon of that size (0 means 128).
Gdiplus::Bitmap* LoadIconFileBitmap(const wchar_t* path, int width, int height);

// An item's picture: ".ico" files through the shell's icons, other files as images.
Gdiplus::Bitmap* LoadItemImage(const wchar_t* path, int width, int height);

// The PNG resource (RT_RCDATA) of that id in the library, opened as a data file.
Gdiplus::Bitmap* LoadPngResource(const wchar_t* libraryPath, int resourceId);
