// The separator item (see ZTDockItemSep.h).
#include "engine/ZTDockItemSep.h"

#include <memory>

#include "engine/ZTDock.h"
#include "engine/ZTItemOperation.h"
#include "foundation/ImageLoad.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace {
// Where the dock positions stand in the settings menu.
constexpr int kPositionSubMenu = 5;
}

ZTDockItemSep::ZTDockItemSep(tolvane::ZTDock* dock) : ZTDockItem(dock)
{
    type = 1;
    indicatorVisible = false;
    keepAspect = false;
    idle = false; // nothing ever queues, so the dock never presses it
}

ZTDockItem* ZTDockItemSep::Clone()
{
    return new ZTDockItemSep(*this);
}

// The path is ignored because the picture comes from the theme. True is returned even when loading
// fails; the image is then null and DrawPicture draws nothing.
bool ZTDockItemSep::SetIcon(const wchar_t*)
{
    ZTDockTheme* theme = Theme();
    if (!theme)
        return false;
    const CString path = theme->themeFolder + theme->separatorImage;
    Gdiplus::Bitmap* picture = LoadBitmapFile(path, PixelFormat32bppARGB, 0, 0);
    // A bitmap object can exist without a usable picture. Dropping it here lets later code test
    // the pointer alone.
    if (picture && picture->GetLastStatus() != Gdiplus::Ok) {
        delete picture;
        picture = nullptr;
    }
    ZTDockItem::SetImage(picture);
    return true;
}

// Keeps no scaled copy, only the sizes: a row size of 48 gives 24 by 48.
void ZTDockItemSep::UpdateScaledImage()
{
    ++pictureVersion;
    if (dock) {
        scaledWidth = dock->RowSmallSize() / 2;
        scaledHeight = dock->RowSmallSize();
    }
}

void ZTDockItemSep::SetPosition(int x, int y, bool alsoCurrent)
{
    const int size = dock ? dock->RowSmallSize() : 0;
    SetRect(x, y, size / 2, size, alsoCurrent);
    UpdateScaledImage();
}

bool ZTDockItemSep::LoadFromSection(ZParserINI::Section*)
{
    // The argument has no effect, and nothing is read from the section.
    SetIcon(L"");
    return true;
}

// Ownership of the operation comes with the call, so the caller must not use it afterwards.
void ZTDockItemSep::AddOperation(tolvane::ZTItemOperation* operation, int, bool)
{
    delete operation; // separators never animate
}

// Only event 1 reaches the base class; the others are reported as not handled.
bool ZTDockItemSep::OnMouseEvent(int event, int x, int y, int* handled)
{
    if (event == 1)
        return ZTDockItem::OnMouseEvent(event, x, y, handled);
    if (handled)
        *handled = 0;
    return false;
}

bool ZTDockItemSep::BuildContextMenu(HMENU menu)
{
    // A separator's menu is the dock's settings menu itself, with the position marked.
    FillSettingsMenu(menu);
    // The index fits only if the menu came in empty. Earlier entries, and the separator CopyMenu
    // adds after them, would push the sub-menu further down.
    if (dock)
        CheckPosition(dock->position, ::GetSubMenu(menu, kPositionSubMenu));
    return true;
}

// Only the middle of the separator counts. With left 100 and width 24 a third is 8, so 109 to 115
// hit and 108 and 116 do not. The growth room is taken off because current.left does not include
// it.
bool ZTDockItemSep::HitTest(POINT point)
{
    if (!dock)
        return false;
    int along = dock->IsHorizontal() ? point.x : point.y;
    along -= dock->HalfGrowthRoom();
    const int width = current.width;
    return current.left + width / 3 < along && along < current.left + width - width / 3;
}

HCURSOR ZTDockItemSep::GetCursor(POINT point)
{
    // HitTest fails without a dock, so the pointer is set here. The arrows point across the dock.
    if (HitTest(point))
        return LoadCursorW(nullptr, dock->IsHorizontal() ? IDC_SIZENS : IDC_SIZEWE);
    return ZTDockItem::GetCursor(point);
}

// Centres the picture along the dock and aligns it across to the dock's edge, reaching out by the
// margin. At the bottom, y 0, height 64, row size 48 and margin 4 give 64 - 48 - 4 = 12.
POINT ZTDockItemSep::PictureOrigin(int x, int y, int width, int height) const
{
    const int iw = image ? static_cast<int>(image->GetWidth()) : 0;
    const int s = dock ? dock->RowSmallSize() : 0;
    const int m = Theme() ? Theme()->margin : 0;
    const int position = dock ? dock->position : 4;
    if (!dock || dock->IsHorizontal())
        return POINT{x + width / 2 - iw / 2 + 1, position >= 3 ? y + height - s - m : y - m};
    return POINT{position >= 9 ? x + width - s - m : x - m, y + height / 2 - iw / 2 + 1};
}

// Draws the picture in three parts: both ends keep their depth and only the middle is stretched.
// With s 48, m 4 and t and b 10, L is 36, and 10 + 36 + 10 fills the full 56.
bool ZTDockItemSep::DrawPicture(Gdiplus::Graphics& graphics, POINT origin)
{
    ZTDockTheme* theme = Theme();
    ZTDockOptions* options = Options();
    if (!visible || !image || !theme || !options)
        return false;
    const int iw = static_cast<int>(image->GetWidth());
    const int ih = static_cast<int>(image->GetHeight());
    const int t = theme->separatorMarginTop;
    const int b = theme->separatorMarginBottom;
    const int m = theme->margin;
    const int s = dock->RowSmallSize();
    const int L = s + 2 * m - t - b;
    // Stops one row short of the end part: with ih 64 and t and b 10 it is 43, so rows 10 to 52
    // are stretched and the end begins at 54.
    const int middleRows = ih - t - b - 1;
    Gdiplus::ImageAttributes* attributes = theme->imageAttributes.get();
    auto part = [&](Gdiplus::Bitmap* picture, Gdiplus::Rect to, int sx, int sy, int sw, int sh) {
        graphics.DrawImage(picture, to, sx, sy, sw, sh, Gdiplus::UnitPixel, attributes);
    };
    const int a = origin.x;
    const int c = origin.y;

    if (dock->IsHorizontal()) {
        part(image, Gdiplus::Rect(a, c, iw, t), 0, 0, iw, t);
        part(image, Gdiplus::Rect(a, c + t, iw, L), 0, t, iw, middleRows);
        part(image, Gdiplus::Rect(a, c + t + L, iw, b), 0, ih - b, iw, b);
        return true;
    }

    // On a vertical dock the picture is turned a quarter so that it runs across the dock.
    auto turned = std::make_unique<Gdiplus::Bitmap>(iw, ih, PixelFormat32bppARGB);
    {
        // The inner block ends this Graphics before the turn; GDI+ does not let a bitmap be
        // changed while a Graphics still holds it.
        Gdiplus::Graphics copy(turned.get());
        copy.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        copy.DrawImage(image, Gdiplus::Rect(0, 0, iw, ih), 0, 0, iw, ih, Gdiplus::UnitPixel);
    }
    // A picture of 24 by 64 is now 64 by 24, so the parts below are cut along x. The theme's
    // picture in image stays as it was.
    turned->RotateFlip(Gdiplus::Rotate90FlipNone);
    part(turned.get(), Gdiplus::Rect(a, c, t, iw), 0, 0, t, iw);
    part(turned.get(), Gdiplus::Rect(a + t, c, L, iw), t, 0, middleRows, iw);
    part(turned.get(), Gdiplus::Rect(a + t + L, c, b, iw), ih - b, 0, b, iw);
    return true;
}

bool ZTDockItemSep::Draw(Gdiplus::Graphics* graphics, const RECT*, int x, int y, int width, int height)
{
    if (!graphics)
        return false;
    // PictureOrigin copes with a missing image by taking its width as 0; DrawPicture then refuses
    // to draw.
    return DrawPicture(*graphics, PictureOrigin(x, y, width, height));
}
