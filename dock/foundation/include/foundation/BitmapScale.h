// GDI+ bitmaps as the dock hands them out: new 32-bit ARGB bitmaps owned by the caller,
// never one whose status is not Ok. Scaling draws once with high-quality bicubic.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

// A new bitmap of that size and format; null when GDI+ cannot make it.
std::unique_ptr<Gdiplus::Bitmap> NewCheckedBitmap(int width, int height,
                                                  Gdiplus::PixelFormat format);

// A 32-bit ARGB bitmap with a copy of the source's pixels (no resampling), which no longer
// depends on the source's stream or file; null when the copy fails.
std::unique_ptr<Gdiplus::Bitmap> CopyToArgbBitmap(Gdiplus::Bitmap& source);

// Replaces the bitmap by one drawn at that size and format (0 keeps that dimension) and
// deletes the old one. False, with the caller's bitmap unchanged, when the new one cannot
// be made; nothing for a null bitmap.
bool ResizeBitmap(Gdiplus::Bitmap*& bitmap, Gdiplus::PixelFormat format, int width,
                  int height);

// ResizeBitmap to 32-bit ARGB unless the bitmap already has exactly that size.
bool RescaleBitmap(Gdiplus::Bitmap*& bitmap, int width, int height);

// A new 32-bit ARGB bitmap of that size, no larger than the source, each of whose pixels is
// the average of the source pixels it covers (colours weighted by alpha). A picture shrunk
// many times keeps its thin lines, such as a window's title bar, which a resampling draw
// that reads only a few source pixels per target pixel drops. Null when it cannot be made.
std::unique_ptr<Gdiplus::Bitmap> ShrinkByAverage(Gdiplus::Bitmap& source, int width, int height);

// Releases a bitmap made by another module without calling into that module's code:
// disposes the native image, then frees the wrapper with GDI+'s own allocator.
void ReleaseForeignBitmap(Gdiplus::Image* image);

// The native GDI+ handle behind a wrapper.
Gdiplus::GpImage* NativeImageOf(Gdiplus::Image* image);
