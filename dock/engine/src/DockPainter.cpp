/*
 * Draws the dock into one of two surfaces, in layers: an optional strip that catches the mouse,
 * the panel, then the items in row order with their indicators. Compose builds the frame in the
 * surface that was not returned last, records how it differs from the previous frame and then
 * swaps the two. Converted and scaled pictures are kept under keys made of what they were drawn
 * from, so an unchanged picture is only blended again. A change of the dock's paint generation
 * makes the panel, separator and indicator pictures be built anew.
 */
#include "engine/DockPainter.h"

#include <utility>

#include "engine/PanelDrawing.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemSep.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace tolvane {

namespace {

// The pixels GDI+ draws for the bitmap scaled into width x height with the interpolation and,
// for a pressed item, the colour matrix that halves red, green and blue.
PremultipliedImage DrawnByGdiplus(Gdiplus::Bitmap* bitmap, int width, int height, int interpolation, bool darken)
{
    Gdiplus::Bitmap canvas(width, height, PixelFormat32bppPARGB);
    {
        // The inner scope ends the Graphics object before the canvas is read, so all drawing has
        // reached the bitmap.
        Gdiplus::Graphics graphics(&canvas);
        graphics.SetInterpolationMode(static_cast<Gdiplus::InterpolationMode>(interpolation));
        Gdiplus::ImageAttributes attributes;
        ZTDockItem::SetPressedLook(attributes);
        graphics.DrawImage(bitmap, Gdiplus::Rect(0, 0, width, height), 0, 0, static_cast<INT>(bitmap->GetWidth()),
                           static_cast<INT>(bitmap->GetHeight()), Gdiplus::UnitPixel, darken ? &attributes : nullptr);
    }
    return PremultipliedImage::FromBitmap(&canvas);
}

} // namespace

// Turns a place in the row into window coordinates; position / 3 is 0 for top, 1 bottom, 2 left, 3
// right. With position 4, room 10, left 100 and move 5, x is 115, and top 50 with bounce 8 gives y
// 42. At the top and left edges the move is subtracted, and on vertical docks width and height
// change places.
RECT ItemPaintRect(const ZTDock& dock, const ZTDockItem& item)
{
    const RowRect& r = item.current;
    const int grow = dock.HalfGrowthRoom();
    const int move = item.moveOffset;
    const int bounce = item.bounceOffset;
    int x = 0, y = 0, w = 0, h = 0;
    switch (dock.position / 3) {
    case 1: x = grow + r.left + move, y = r.top - bounce, w = r.width, h = r.height; break;
    case 0: x = grow + r.left - move, y = bounce + dock.edgeInset, w = r.width, h = r.height; break;
    case 3: x = r.top - bounce, y = grow + r.left + move, w = r.height, h = r.width; break;
    case 2: x = bounce + dock.edgeInset, y = grow + r.left - move, w = r.height, h = r.width; break;
    default: return RECT{0, 0, 0, 0}; // other positions draw no items
    }
    return RECT{x, y, x + w, y + h};
}

const FrameSurface* DockPainter::Compose(ZTDock& dock, int width, int height, bool mouseStrip)
{
    FrameSurface& back = surfaces[1 - front];
    if (!back.Resize(width, height))
        return nullptr;
    back.Clear();
    const PixelTarget target = back.AsTarget();

    if (mouseStrip) {
        // Alpha 1 (ARGB 0x017F7F7F premultiplied): invisible, but the row takes the mouse.
        const int start = dock.rowStart + dock.HalfGrowthRoom();
        const int along = dock.rowEnd - dock.rowStart;
        const int across = dock.zoomSize + dock.edgeInset;
        RECT strip{};
        switch (dock.position / 3) {
        case 0: strip = RECT{start, 0, start + along, across}; break;
        case 1: strip = RECT{start, height - across, start + along, height}; break;
        case 2: strip = RECT{0, start, across, start + along}; break;
        case 3: strip = RECT{width - across, start, width, start + along}; break;
        default: break;
        }
        back.Fill(strip, 0x01000000u);
    }
    ComposePanel(dock, target);
    for (ZTDockItem* item : dock.items)
        ComposeItem(dock, *item, target);

    // Compared before the swap, while surfaces[front] still holds the previous frame.
    changed = back.DifferenceFrom(surfaces[front]);
    front = 1 - front;
    return &surfaces[front];
}

void DockPainter::ComposePanel(ZTDock& dock, const PixelTarget& target)
{
    ZTDockTheme* theme = dock.theme;
    Gdiplus::Bitmap* source = theme ? theme->alphaBackgroundBitmap.get() : nullptr;
    if (!source)
        return;
    // The panel covers the row plus an inset at each end. With room 20, row 30 to 230 and insets
    // of 5, it starts at 45 and is 210 long, ending at 255.
    const int start = dock.HalfGrowthRoom() + dock.rowStart - dock.startInset;
    const int length = dock.startInset + dock.rowEnd + dock.endInset - dock.rowStart;
    const int thickness = dock.normalThickness;
    int x = 0, y = 0, w = 0, h = 0;
    switch (dock.position / 3) {
    case 0: x = start, y = 0, w = length, h = thickness; break;
    case 1: x = start, y = target.height - thickness, w = length, h = thickness; break;
    case 2: x = 0, y = start, w = thickness, h = length; break;
    case 3: x = target.width - thickness, y = start, w = thickness, h = length; break;
    default: return;
    }
    if (w <= 0 || h <= 0)
        return;
    // The place is part of the key as well as the size, because PanelPicture takes both. The
    // generation catches a change that leaves the source pointer the same.
    PictureKey key;
    key.source = source;
    key.version = dock.paintGeneration;
    key.extra[0] = x;
    key.extra[1] = y;
    key.width = w;
    key.height = h;
    if (!(key == panelKey) || panel.Empty()) {
        // The converted background outlives a change of the panel's place or size, so a growing
        // row rebuilds the panel without converting the bitmap again.
        if (background.Empty() || backgroundSource != source || backgroundGeneration != dock.paintGeneration) {
            background = PremultipliedImage::FromBitmap(source);
            backgroundSource = source;
            backgroundGeneration = dock.paintGeneration;
        }
        panel = PanelPicture(background, *theme, x, y, w, h);
        panelKey = key;
    }
    panel.BlendOnto(target, x, y);
}

void DockPainter::ComposeItem(ZTDock& dock, ZTDockItem& item, const PixelTarget& target)
{
    if (!item.visible || !item.image)
        return; // Draw draws nothing then
    const int edge = dock.position / 3;
    if (edge < 0 || edge > 3)
        return; // other positions draw no items
    const RECT at = ItemPaintRect(dock, item);
    const RECT painted{0, 0, target.width, target.height};
    if (auto* separator = dynamic_cast<ZTDockItemSep*>(&item)) {
        // One picture wherever it goes.
        if (const CachedPicture* picture = SeparatorPicture(dock, *separator)) {
            const POINT origin = separator->PictureOrigin(at.left, at.top, at.right - at.left, at.bottom - at.top);
            picture->image.BlendOnto(target, origin.x + picture->offsetX, origin.y + picture->offsetY);
        }
        return;
    }
    const int width = at.right - at.left;
    const int height = at.bottom - at.top;
    const Gdiplus::Rect to = item.PictureRect(at.left, at.top, width, height);
    if (to.Width > 0 && to.Height > 0) {
        if (const CachedPicture* picture = Picture(dock, item, to))
            picture->image.BlendOnto(target, to.X, to.Y);
    }
    int which = 0;
    Gdiplus::Rect place;
    if (item.IndicatorPlace(&painted, at.left, at.top, width, height, which, place)) {
        if (const PremultipliedImage* indicator = Indicator(dock, which))
            indicator->BlendOnto(target, place.X, place.Y);
    }
}

const CachedPicture* DockPainter::Picture(ZTDock& dock, ZTDockItem& item, const Gdiplus::Rect& to)
{
    const int interpolation = dock.options->qualityMode;
    // At rest the item's ready scaled image already has the wanted size and is copied without
    // scaling. A pressed item never takes this way, since it has to be darkened.
    const bool atRest = !item.pressed && item.scaledImage && to.Width == item.scaledWidth &&
                        to.Height == item.scaledHeight;
    PictureKey key;
    key.source = atRest ? item.scaledImage : item.image;
    key.version = item.pictureVersion;
    key.width = to.Width;
    key.height = to.Height;
    key.interpolation = interpolation;
    key.look = item.pressed ? LookPressed : LookPlain;
    if (const CachedPicture* kept = item.pictureCache.Find(key))
        return kept;
    PremultipliedImage picture;
    if (atRest) {
        picture = PremultipliedImage::FromBitmap(item.scaledImage); // drawn at its own size
    } else if (!item.pressed && interpolation == Gdiplus::InterpolationModeBilinear) {
        // The bilinear case scales the premultiplied source kept in the item's cache; a pressed
        // item or another mode goes through GDI+.
        picture = item.pictureCache.Source(item.image, item.pictureVersion).ScaledBilinear(to.Width, to.Height);
    } else {
        picture = DrawnByGdiplus(item.image, to.Width, to.Height, interpolation, item.pressed);
    }
    return &item.pictureCache.Store(key, std::move(picture));
}

const CachedPicture* DockPainter::SeparatorPicture(ZTDock& dock, ZTDockItemSep& separator)
{
    PictureKey key;
    key.source = separator.image;
    key.version = separator.pictureVersion;
    key.interpolation = dock.options->qualityMode;
    key.look = LookSeparator;
    // Width and height stay out of the key; orientation, generation and small size stand in for
    // them, as the canvas size follows from them, the image and the theme.
    key.extra[0] = dock.IsHorizontal() ? 1 : 0;
    key.extra[1] = static_cast<int>(dock.paintGeneration);
    key.extra[2] = dock.RowSmallSize();
    if (const CachedPicture* kept = separator.pictureCache.Find(key))
        return kept;
    // The picture runs across the dock over smallSize + 2 margins and is as wide as the image.
    constexpr int pad = 4;
    // Padding of 4 on both sides leaves room around the picture: an image 10 wide gives 18 along,
    // and a small size of 48 with margin 6 gives 48 + 12 + 8 = 68 across. The image must not be
    // null; ComposeItem has checked it.
    const int along = static_cast<int>(separator.image->GetWidth()) + 2 * pad;
    const int across = dock.RowSmallSize() + 2 * (dock.theme ? dock.theme->margin : 0) + 2 * pad;
    Gdiplus::Bitmap canvas(dock.IsHorizontal() ? along : across, dock.IsHorizontal() ? across : along,
                           PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&canvas);
        graphics.SetInterpolationMode(static_cast<Gdiplus::InterpolationMode>(key.interpolation));
        separator.DrawPicture(graphics, POINT{pad, pad});
    }
    // The offsets start at minus the padding to cancel it: with the origin at 100 the canvas
    // begins at 96, and the picture drawn 4 inside it lands at 100.
    int offsetX = -pad, offsetY = -pad;
    PremultipliedImage picture = PremultipliedImage::FromBitmap(&canvas).Trimmed(offsetX, offsetY);
    return &separator.pictureCache.Store(key, std::move(picture), offsetX, offsetY);
}

const PremultipliedImage* DockPainter::Indicator(ZTDock& dock, int picture)
{
    Gdiplus::Bitmap* source = dock.theme ? dock.theme->indicatorBitmaps[picture].get() : nullptr;
    if (!source)
        return nullptr;
    if (source != indicatorSources[picture] || indicatorGeneration != dock.paintGeneration) {
        // A new generation forgets the sources of all indicators, not just the one asked for, so
        // that each is converted again when it is next needed.
        if (indicatorGeneration != dock.paintGeneration) {
            for (auto& kept : indicatorSources)
                kept = nullptr;
            indicatorGeneration = dock.paintGeneration;
        }
        indicators[picture] = PremultipliedImage::FromBitmap(source);
        indicatorSources[picture] = source;
    }
    return &indicators[picture];
}

} // namespace tolvane
