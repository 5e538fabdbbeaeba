#include "engine/PanelDrawing.h"

#include "foundation/ZTDockTheme.h"

namespace tolvane {

namespace {

// Positive remainder, for the phase of the tiled pattern.
int Wrap(int value, int length)
{
    const int rest = value % length;
    return rest < 0 ? rest + length : rest;
}

} // namespace

PremultipliedImage PanelPicture(const ZTDockTheme& theme, int x, int y, int W, int H)
{
    return PanelPicture(PremultipliedImage::FromBitmap(theme.alphaBackgroundBitmap.get()), theme, x, y, W, H);
}

PremultipliedImage PanelPicture(const PremultipliedImage& image, const ZTDockTheme& theme, int x, int y, int W, int H)
{
    if (image.Empty() || W <= 0 || H <= 0)
        return {};
    const int iw = image.Width();
    const int ih = image.Height();
    const int L = theme.outsideMarginLeft + theme.borderMarginLeft;
    const int T = theme.outsideMarginTop + theme.borderMarginTop;
    const int R = theme.outsideMarginRight + theme.borderMarginRight;
    const int B = theme.outsideMarginBottom + theme.borderMarginBottom;
    PremultipliedImage panel(W, H);
    PixelTarget target = panel.AsTarget();
    // One part: the source rectangle at its natural size, or stretched over the room with
    // its own edge pixels beyond its edges (never the neighbouring part's, never nothing).
    auto part = [&](int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
        if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || sx < 0 || sy < 0 || sx + sw > iw || sy + sh > ih)
            return;
        if (dw == sw && dh == sh)
            image.Cropped(sx, sy, sw, sh).BlendOnto(target, dx, dy);
        else
            image.ScaledPartBilinear(sx, sy, sw, sh, dw, dh, true).BlendOnto(target, dx, dy);
    };
    // Corners in the four corners, edges between them, the centre last: together they cover
    // the rectangle exactly once.
    part(0, 0, L, T, 0, 0, L, T);
    part(W - R, 0, R, T, iw - R, 0, R, T);
    part(0, H - B, L, B, 0, ih - B, L, B);
    part(W - R, H - B, R, B, iw - R, ih - B, R, B);
    part(0, T, L, H - T - B, 0, T, L, ih - T - B);
    part(W - R, T, R, H - T - B, iw - R, T, R, ih - T - B);
    part(L, 0, W - L - R, T, L, 0, iw - L - R, T);
    part(L, H - B, W - L - R, B, L, ih - B, iw - L - R, B);
    if (theme.fillMode == ThemeFillStretch) {
        part(L, T, W - L - R, H - T - B, L, T, iw - L - R, ih - T - B);
    } else if (theme.panelBrush) {
        // The theme's panel pattern: the inside of the picture one column narrower than it
        // (as the theme cuts its brush), repeated from the surface's corner.
        const int tw = iw - L - R - 1;
        const int th = ih - T - B;
        if (tw > 0 && th > 0) {
            for (int row = T; row < H - B; ++row) {
                const uint32_t* pattern = image.Row(T + Wrap(y + row, th)) + L;
                uint32_t* out = panel.Row(row);
                for (int column = L; column < W - R; ++column)
                    out[column] = pattern[Wrap(x + column, tw)];
            }
        }
    }
    return panel;
}

void DrawPanel(Gdiplus::Graphics& graphics, const ZTDockTheme& theme, int x, int y, int W, int H)
{
    PremultipliedImage panel = PanelPicture(theme, x, y, W, H);
    if (panel.Empty())
        return;
    Gdiplus::Bitmap picture(W, H, W * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(panel.Row(0)));
    graphics.DrawImage(&picture, Gdiplus::Rect(x, y, W, H), 0, 0, W, H, Gdiplus::UnitPixel);
}

} // namespace tolvane
