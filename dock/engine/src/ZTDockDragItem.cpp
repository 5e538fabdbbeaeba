// The dragged item model: its copy of the item, its drag picture and the poof frames.
#include "engine/ZTDockDragItem.h"

#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace tolvane {

namespace {
constexpr int kMinimizedWindowType = 2;
}

ZTDockDragItem::ZTDockDragItem(ZTDock* dock) : dock(dock) {}

// The item owns both the clone and the drag picture, and deleting a null pointer does nothing, so
// an object that never received an item is destroyed the same way.
ZTDockDragItem::~ZTDockDragItem()
{
    delete clone;
    delete dragPicture;
}

void ZTDockDragItem::GetRect(RECT* out)
{
    if (out)
        *out = RECT{0, 0, 128, 128};
}

// A null item drops the clone and returns early, leaving dragPicture and sourceIndex from the
// previous item in place.
void ZTDockDragItem::SetItem(ZTDockItem* item)
{
    delete clone;
    clone = nullptr;
    if (!item)
        return;
    sourceIndex = item->type == kMinimizedWindowType ? item->index : -1;
    clone = item->Clone();
    // The picture still belongs to the clone and is just read here. Without one the drag picture
    // becomes a 128 by 128 grey square.
    Gdiplus::Bitmap* picture = clone ? clone->GetImage() : nullptr;
    const int w = picture ? static_cast<int>(picture->GetWidth()) : 128;
    const int h = picture ? static_cast<int>(picture->GetHeight()) : 128;
    delete dragPicture;
    dragPicture = new Gdiplus::Bitmap(w, h, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(dragPicture);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    if (picture) {
        // The fourth row scales alpha by 0.5 and leaves the colours alone: a pixel with alpha 200
        // is drawn with alpha 100.
        Gdiplus::ColorMatrix half = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.5f, 0},
                                      {0, 0, 0, 0, 1}}};
        Gdiplus::ImageAttributes attributes;
        attributes.SetColorMatrix(&half, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap);
        graphics.DrawImage(picture, Gdiplus::Rect(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel, &attributes);
    } else {
        Gdiplus::SolidBrush grey{Gdiplus::Color(0x60808080)};
        graphics.FillRectangle(&grey, 0, 0, w, h);
    }
}

// Hands out a fresh copy that the caller must delete, or null when nothing is being dragged.
ZTDockItem* ZTDockDragItem::CloneItem() { return clone ? clone->Clone() : nullptr; }

void ZTDockDragItem::SetIndex(int index)
{
    if (clone)
        clone->index = index;
}

int ZTDockDragItem::GetIndex() const { return clone ? clone->index : -1; }

// Both checks run and either one hides the picture. The clone is unloaded whatever the answer,
// which for a docklet item detaches its library.
bool ZTDockDragItem::CanPoof()
{
    bool result = true;
    if (!clone || !clone->poofs || dock->options->hidePoofs) {
        Show(false);
        result = false;
    }
    if (!dock->theme || !dock->theme->poofBitmap) {
        Show(false);
        result = false;
    }
    if (clone)
        clone->Unload();
    return result;
}

void ZTDockDragItem::PlayPoof(Gdiplus::Bitmap* poofImage, Gdiplus::Bitmap* picture, DWORD frameDelayMs,
                              const std::function<void()>& show)
{
    if (!poofImage || !picture)
        return;
    const int iw = static_cast<int>(poofImage->GetWidth());
    const int ih = static_cast<int>(poofImage->GetHeight());
    const int side = iw < ih ? iw : ih;
    // The shorter side is the edge of one square frame: a strip 128 wide and 640 high holds 640 /
    // 128 = 5 frames, with tops at 0, 128, 256, 384 and 512. A side of 0 gives no frames instead
    // of a division by zero.
    const int frames = side > 0 ? (iw < ih ? ih : iw) / side : 0;
    Gdiplus::Graphics graphics(picture);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    const Gdiplus::Rect whole(0, 0, static_cast<INT>(picture->GetWidth()), static_cast<INT>(picture->GetHeight()));
    for (int i = 0; i < frames; ++i) {
        // DrawImage blends over what is there, so without this the previous frame would show
        // through the transparent parts of the next.
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        graphics.DrawImage(poofImage, whole, 0, i * side, side, side, Gdiplus::UnitPixel);
        // Blocks the calling thread before each show, so a run lasts at least frames times
        // frameDelayMs.
        Sleep(frameDelayMs);
        show();
    }
}

} // namespace tolvane
