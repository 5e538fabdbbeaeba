// The dock item's pictures: loading the icon with its fallbacks, the cache at the unmagnified
// size, drawing with the pressed look and the running indicator, and the item's screen place.
#include <algorithm>
#include <memory>

#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "foundation/BitmapScale.h"
#include "foundation/ImageLoad.h"
#include "foundation/ShellIcons.h"
#include "foundation/ShellPaths.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace {

Gdiplus::Rect WholeOf(Gdiplus::Bitmap* bitmap)
{
    return Gdiplus::Rect(0, 0, static_cast<INT>(bitmap->GetWidth()), static_cast<INT>(bitmap->GetHeight()));
}

// Draws the whole picture into the rectangle, scaled as needed.
void DrawWhole(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* bitmap, int x, int y, int width, int height,
               Gdiplus::ImageAttributes* attributes = nullptr)
{
    // The source is given in pixels, so the resolution stored in the picture does not change the
    // drawn size.
    const Gdiplus::Rect source = WholeOf(bitmap);
    graphics.DrawImage(bitmap, Gdiplus::Rect(x, y, width, height), source.X, source.Y, source.Width,
                       source.Height, Gdiplus::UnitPixel, attributes);
}

} // namespace

// Takes ownership of the bitmap. Passing the current picture again only refreshes the cache, while
// null drops the picture and returns false.
bool ZTDockItem::SetImage(Gdiplus::Bitmap* bitmap)
{
    if (image != bitmap)
        delete image;
    image = bitmap;
    UpdateScaledImage();
    return bitmap != nullptr;
}

void ZTDockItem::UpdateScaledImage()
{
    // Raised before the early returns, so a change counts even without a dock or a picture.
    ++pictureVersion;
    if (!dock)
        return;
    const int size = dock->RowSmallSize();
    // Recorded even when there is no picture; Draw compares its target with these sizes to decide
    // whether the cache fits.
    scaledWidth = scaledHeight = size;
    if (!image)
        return;
    // No bitmap can be made at this size, so the cache is dropped instead of keeping an outdated
    // one.
    if (size <= 0) {
        delete scaledImage;
        scaledImage = nullptr;
        return;
    }
    const bool reusable = scaledImage && static_cast<int>(scaledImage->GetWidth()) == size &&
                          static_cast<int>(scaledImage->GetHeight()) == size;
    if (!reusable) {
        delete scaledImage;
        scaledImage = new Gdiplus::Bitmap(size, size, PixelFormat32bppARGB);
    }
    Gdiplus::Graphics graphics(scaledImage);
    // A reused bitmap still holds the last picture, which would show through the transparent parts
    // of the new one.
    if (reusable)
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    DrawWhole(graphics, image, 0, 0, size, size);
}

// Stores the path with forward slashes and tells whether it changed. With an appFolder of
// C:/Dock/, the path C:\Dock\icons\a.png is stored as icons/a.png.
bool ZTDockItem::SetIconPath(const wchar_t* path)
{
    CString p(path ? path : L"");
    p.Replace(L'\\', L'/');
    const CString appFolder = Options() ? Options()->appFolder : CString();
    if (!appFolder.IsEmpty()) {
        // Icons inside the program folder are stored relative to it.
        const int at = tolvane::UpperPathKey(p).Find(tolvane::UpperPathKey(appFolder));
        // The place found in the key is applied to p itself, so UpperPathKey must keep the length
        // of the text.
        if (at >= 0)
            p.Delete(at, appFolder.GetLength());
    }
    // A difference in case alone is no change, and the old spelling stays.
    if (p.CompareNoCase(iconPath) == 0)
        return false;
    iconPath = p;
    return true;
}

// Tries the given path, then the stored one, then the shell's icon of the target and last the
// default icon. The picture is replaced even if the path is the same, but true is returned only
// when a picture was set and the path changed.
bool ZTDockItem::SetIcon(const wchar_t* path)
{
    const bool changed = SetIconPath(path);
    CString p(path ? path : L"");
    p.Replace(L'\\', L'/');
    if (!IsPathFound(p))
        p = iconPath; // a stored absolute path or "default" still resolves

    ZTDockOptions* options = Options();
    const int side = dock ? 128 : 0;
    Gdiplus::Bitmap* picture = nullptr;
    // The word "default" goes straight to the default icon and skips the shell's icon.
    if (p == L"default") {
        picture = options ? options->LoadDefaultIcon(side, side) : nullptr;
    } else {
        picture = LoadItemImage(p, side, side);
        if (!picture) {
            picture = LoadShellIconBitmap(GetShellPath(), 128, 128);
            // A shell icon that cannot be brought to the wanted size is given up, which leaves the
            // default icon as the last resort.
            if (picture && !ResizeBitmap(picture, PixelFormat32bppARGB, side, side)) {
                delete picture;
                picture = nullptr;
            }
        }
        if (!picture && options)
            picture = options->LoadDefaultIcon(side, side);
    }
    // Ownership passes on here. A null picture goes through too and removes the previous one.
    const bool stored = SetImage(picture);
    return stored && changed;
}

// On a horizontal dock a place at 10,0 of 48 by 64 gives a square of 48 at 10,8, since 0 + 32 - 24
// is 8. A pressed item fills its whole place instead.
Gdiplus::Rect ZTDockItem::PictureRect(int x, int y, int width, int height) const
{
    if (!keepAspect || pressed)
        return Gdiplus::Rect(x, y, width, height);
    // A square of the extent along the dock, centred across it.
    const bool horizontal = dock ? dock->IsHorizontal() : true;
    if (horizontal)
        return Gdiplus::Rect(x, y + height / 2 - width / 2, width, width);
    return Gdiplus::Rect(x + width / 2 - height / 2, y, height, height);
}

// Chooses the indicator's picture by the dock's edge and puts it between the item and that edge: 0
// bottom, 1 top, 2 left, 3 right. False means that nothing is to be drawn and the outputs must not
// be used.
bool ZTDockItem::IndicatorPlace(const RECT* painted, int x, int y, int width, int height, int& picture,
                                Gdiplus::Rect& place) const
{
    ZTDockTheme* theme = Theme();
    // Picture 0 has to exist whatever the edge, because the size of every indicator is measured
    // from it.
    if (!running || !indicatorVisible || !theme || !theme->indicatorBitmaps[0].get())
        return false;
    const int iw = static_cast<int>(theme->indicatorBitmaps[0].get()->GetWidth());
    const int ih = static_cast<int>(theme->indicatorBitmaps[0].get()->GetHeight());
    // The indicator stays at the rest position while the item bounces.
    const int o = bounceOffset;
    const int position = dock ? dock->position : 4;
    if (position >= 0 && position <= 2) {
        picture = 1;
        place = Gdiplus::Rect(x + width / 2 - iw / 2, y - o - ih, iw, ih);
    } else if (position >= 9 && position <= 11) {
        picture = 3;
        // On the side docks the indicator lies turned, so its width and height change places.
        place = Gdiplus::Rect(x + o + width, y + height / 2 - iw / 2, ih, iw);
    } else if (position >= 6 && position <= 8) {
        picture = 2;
        place = Gdiplus::Rect(x - o - ih, y + height / 2 - iw / 2, ih, iw);
    } else {
        picture = 0;
        place = Gdiplus::Rect(x + width / 2 - iw / 2, y + height + o, iw, ih);
    }
    if (!theme->indicatorBitmaps[picture].get())
        return false;
    if (painted) {
        // Below an item at the screen edge there is less room than the indicator is tall: it
        // moves in from the edge instead of being cut by it.
        place.X = std::max(static_cast<INT>(painted->left), std::min(place.X, static_cast<INT>(painted->right) - place.Width));
        // With a lower edge of 70 and a height of 8, a Y of 68 moves to 62. The outer max lets the
        // top edge win if the indicator is taller than the painted area.
        place.Y = std::max(static_cast<INT>(painted->top), std::min(place.Y, static_cast<INT>(painted->bottom) - place.Height));
    }
    return true;
}

// Halves red, green and blue and leaves alpha alone: 200, 100, 40 becomes 100, 50, 20 with the
// same transparency.
void ZTDockItem::SetPressedLook(Gdiplus::ImageAttributes& attributes)
{
    static const Gdiplus::ColorMatrix darken = {{{0.5f, 0, 0, 0, 0},
                                                 {0, 0.5f, 0, 0, 0},
                                                 {0, 0, 0.5f, 0, 0},
                                                 {0, 0, 0, 1.0f, 0},
                                                 {0, 0, 0, 0, 1.0f}}};
    attributes.SetColorMatrix(&darken);
}

bool ZTDockItem::Draw(Gdiplus::Graphics* graphics, const RECT* painted, int x, int y, int width, int height)
{
    if (!visible || !image || !graphics)
        return false;

    // The dock's composed frames put the picture at the same rectangle (DockPainter).
    const Gdiplus::Rect to = PictureRect(x, y, width, height);
    // An empty rectangle skips only the picture; the indicator is still considered below.
    if (to.Width > 0 && to.Height > 0) {
        if (pressed) {
            Gdiplus::ImageAttributes attributes;
            SetPressedLook(attributes);
            DrawWhole(*graphics, image, to.X, to.Y, to.Width, to.Height, &attributes);
        } else if (scaledImage && to.Width == scaledWidth && to.Height == scaledHeight) {
            // The cache serves only its exact size, which spares resting items the scaling on each
            // draw. Other sizes start from the full picture, so nothing is scaled twice.
            DrawWhole(*graphics, scaledImage, to.X, to.Y, to.Width, to.Height);
        } else {
            DrawWhole(*graphics, image, to.X, to.Y, to.Width, to.Height);
        }
    }

    int picture = 0;
    Gdiplus::Rect place;
    // IndicatorPlace returns true only when there is a theme and the chosen picture exists, so
    // neither is tested again.
    if (IndicatorPlace(painted, x, y, width, height, picture, place))
        DrawWhole(*graphics, Theme()->indicatorBitmaps[picture].get(), place.X, place.Y, place.Width, place.Height);
    return true;
}

HCURSOR ZTDockItem::GetCursor(POINT)
{
    if (dock)
        return dock->GetCursor();
    return LoadCursorW(nullptr, IDC_ARROW);
}

// Turns the item's place in the row into screen coordinates. The row is kept as if the dock lay at
// the bottom, with left running along it; the other edges mirror or swap the axes. Without a dock
// the row's place is returned unchanged.
tolvane::RowRect& ZTDockItem::GetScreenRect(tolvane::RowRect& out)
{
    int x = current.left, y = current.top, width = current.width, height = current.height;
    if (dock) {
        // Added before any swap, so that it shifts the item along the dock on vertical docks as
        // well.
        x += dock->HalfGrowthRoom();
        RECT r;
        dock->GetDockRect(&r);
        const int position = dock->position;
        if (position >= 0 && position <= 2) {
            x += r.left;
            // Mirrored: in a dock from 0 to 100, an item 48 high at y 40 lands at 100 - 48 - 40 =
            // 12.
            y = std::abs(r.bottom - r.top) - height - y + r.top;
        } else if (position >= 6 && position <= 8) {
            std::swap(x, y);
            std::swap(width, height);
            // The swap comes first, so x is now the distance across the dock and can be mirrored
            // like y on a top dock.
            x = std::abs(r.right - r.left) - width - x + r.left;
            y += r.top;
        } else if (position >= 9 && position <= 11) {
            std::swap(x, y);
            std::swap(width, height);
            x += r.left;
            y += r.top;
        } else {
            x += r.left;
            y += r.top;
        }
    }
    out = tolvane::RowRect{x, y, width, height};
    return out;
}
