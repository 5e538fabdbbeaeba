// The dock's background panel: the theme's background picture in nine parts over a rectangle,
// the corners at their natural size, the edges stretched between them and the centre tiled
// with the theme's panel pattern (or stretched), so that the parts meet without a gap. The
// panel is composed pixel by pixel: drawing each part with GDI+ can leave the first column or
// row of a stretched part empty, which shows as a seam of desktop colour.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "engine/PremultipliedImage.h"

class ZTDockTheme;

namespace tolvane {

// The panel for the rectangle (x, y, width, height) of the dock's surface, as a picture of
// that size; empty when the theme has no background picture. The tiled centre's pattern starts
// at the surface's corner (0, 0), as a texture brush's does. Parts whose room comes out empty
// or negative (a picture smaller than its margins) are left out.
PremultipliedImage PanelPicture(const ZTDockTheme& theme, int x, int y, int width, int height);
// The same from the theme's background already converted: the cost then goes with the panel's
// size, not the picture's (a theme may bring a picture of thousands of pixels a side).
PremultipliedImage PanelPicture(const PremultipliedImage& background, const ZTDockTheme& theme, int x, int y,
                                int width, int height);

// The same panel drawn with GDI+ into (x, y, width, height).
void DrawPanel(Gdiplus::Graphics& graphics, const ZTDockTheme& theme, int x, int y, int width, int height);

} // namespace tolvane
