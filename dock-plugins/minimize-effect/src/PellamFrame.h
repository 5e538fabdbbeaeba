// The frames of the default minimize effect: GDI+ bitmaps made with the GDI+ allocator
// (so that the host can free them without calling into this library) and the scaled
// drawing of the window's snapshot into them.
#pragma once

#include <windows.h>
#include <gdiplus.h>

namespace pellam {

// A new 32-bit ARGB bitmap of |width| x |height|, or null when the object cannot be
// allocated. A zero size gives an object without an image whose last status tells why.
Gdiplus::Bitmap* CreateFrame(int width, int height);

struct Pixels;

// Draws the whole snapshot scaled into the whole frame; nothing when there is no
// snapshot or the frame holds no image. With the snapshot's pixels at hand (not empty),
// they are scaled straight into the frame's pixels, else GDI+ draws the snapshot.
void DrawScaledFrame(Gdiplus::Bitmap& frame, Gdiplus::Image* snapshot, const Pixels& pixels);

}  // namespace pellam
