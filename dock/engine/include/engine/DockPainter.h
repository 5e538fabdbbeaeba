// Composes the dock's frames: the same picture as drawing the strip, the nine-part panel and
// every item with GDI+, made from what the painter keeps between frames: the panel drawn once
// per size and place, each item's picture at the size it was last painted at, the running
// indicators. A frame that changes nothing but the layout is then a clear and a few plain
// blends; GDI+ runs only when a picture is needed at a size it has not been made at yet.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "engine/FrameSurface.h"
#include "engine/ItemPictureCache.h"
#include "engine/PremultipliedImage.h"

class ZTDockItem;
class ZTDockItemSep;

namespace tolvane {

class ZTDock;

// Where an item is painted in the dock's surface: its current rectangle mapped onto the dock's
// edge and moved by its animation offsets.
RECT ItemPaintRect(const ZTDock& dock, const ZTDockItem& item);

class DockPainter {
public:
    // Composes the dock's current layout into a surface of width x height and answers it
    // (null when no surface of that size could be made). `mouseStrip`: lay the alpha-1 strip
    // where the items can be.
    const FrameSurface* Compose(ZTDock& dock, int width, int height, bool mouseStrip);
    // What the last Compose changed against the frame composed before it: empty when nothing,
    // the whole surface when the size changed or there was none before.
    const RECT& Changed() const { return changed; }

private:
    void ComposePanel(ZTDock& dock, const PixelTarget& target);
    void ComposeItem(ZTDock& dock, ZTDockItem& item, const PixelTarget& target);
    // The item's picture (no indicator) for the rectangle, made when not kept.
    const CachedPicture* Picture(ZTDock& dock, ZTDockItem& item, const Gdiplus::Rect& to);
    // The separator's picture, which does not depend on where it goes.
    const CachedPicture* SeparatorPicture(ZTDock& dock, ZTDockItemSep& separator);
    const PremultipliedImage* Indicator(ZTDock& dock, int picture);

    FrameSurface surfaces[2];
    int front = 0; // the surface composed last
    RECT changed{};

    PictureKey panelKey;
    PremultipliedImage panel;
    // The theme's background converted once per picture and layout, not once per panel size:
    // every magnified frame has a panel of another length.
    Gdiplus::Bitmap* backgroundSource = nullptr;
    unsigned backgroundGeneration = 0;
    PremultipliedImage background;
    Gdiplus::Bitmap* indicatorSources[4] = {};
    unsigned indicatorGeneration = 0;
    PremultipliedImage indicators[4];
};

} // namespace tolvane
