// The frames of the default minimize effect: GDI+ bitmaps made with the GDI+ allocator
// (so that the host can free them without calling into this library) and the scaled
// drawing of the window's snapshot into them.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <vector>

namespace pellam {

// A new 32-bit ARGB bitmap of |width| x |height|, or null when the object cannot be
// allocated. A zero size gives an object without an image whose last status tells why.
Gdiplus::Bitmap* CreateFrame(int width, int height);

// Draws the whole snapshot scaled into the whole frame; nothing when there is no
// snapshot or the frame holds no image. A bitmap snapshot is scaled straight from its
// pixels into the frame's (`converted` keeps a converted copy between the steps of one
// animation); anything else is drawn by GDI+.
void DrawScaledFrame(Gdiplus::Bitmap& frame, Gdiplus::Image* snapshot, std::vector<uint32_t>& converted);

}  // namespace pellam
