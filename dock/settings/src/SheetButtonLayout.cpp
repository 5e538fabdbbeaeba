// The settings sheet's button rectangles.
#include "settings/SheetButtonLayout.h"

namespace settings {

namespace {

constexpr int kBaseDpi = 96;
constexpr int kButtonWidth = 80;
constexpr int kButtonMargin = 6;
// From the button's top to the client area's bottom.
constexpr int kButtonTop = 28;

} // namespace

SheetButtonRects PlaceSheetButtons(const RECT& client, int dpi)
{
    if (dpi <= 0)
        dpi = kBaseDpi;
    const int width = MulDiv(kButtonWidth, dpi, kBaseDpi);
    const int margin = MulDiv(kButtonMargin, dpi, kBaseDpi);
    const int top = client.bottom - MulDiv(kButtonTop, dpi, kBaseDpi);
    const int bottom = client.bottom - margin;
    SheetButtonRects rects = {};
    rects.about = {client.left + margin, top, client.left + margin + width, bottom};
    rects.ok = {client.right - margin - width, top, client.right - margin, bottom};
    return rects;
}

} // namespace settings
