// The caption model: measuring, placing and drawing the item's name.
#include "engine/ZTDockLabel.h"

#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "foundation/ZTDockOptions.h"

namespace tolvane {

// Keeps the caption of one dock item at a time: its shortened text, measured size, font style and
// colours. ShowFor drives the work. It measures again only for another item or another text, sets
// the rectangle beside the item, slides it onto the screen and hands it to Place. Style and
// colours are copies of the options, so UpdateFontStyle and UpdateColors must run again once those
// options change. Draw paints from the held text and colours, and a null item makes the next
// ShowFor start afresh.
ZTDockLabel::ZTDockLabel(ZTDock* dock) : dock(dock) {}

bool ZTDockLabel::Init()
{
    UpdateFontStyle();
    UpdateColors();
    return true;
}

// A COLORREF holds red in its low byte, while ARGB wants blue there, so the channels are taken
// apart and reordered. Red 0x0000FF with alpha 128 gives 0x80FF0000. Alpha keeps only its low
// byte, so 256 would turn into 0.
Gdiplus::ARGB ZTDockLabel::ToArgb(int colorRef, int alpha)
{
    const auto ref = static_cast<COLORREF>(colorRef);
    return (static_cast<Gdiplus::ARGB>(alpha & 0xFF) << 24) | (static_cast<Gdiplus::ARGB>(GetRValue(ref)) << 16) |
           (static_cast<Gdiplus::ARGB>(GetGValue(ref)) << 8) | GetBValue(ref);
}

CString ZTDockLabel::CaptionOf(const CString& name)
{
    // Measuring, drawing and comparing a caption costs as much as it is long, on every
    // hover; a name of any length must not stall the dock.
    if (name.GetLength() <= LongestCaption)
        return name;
    // A character outside the basic plane (an emoji) is two units: the cut never parts them.
    int kept = LongestCaption - 1;
    if (IS_HIGH_SURROGATE(name[kept - 1]))
        --kept;
    // The ellipsis is one unit, so the result is never longer than LongestCaption.
    return name.Left(kept) + L"\x2026";
}

void ZTDockLabel::SetItem(ZTDockItem* newItem)
{
    // Setting an item neither measures nor shows it; that waits for ShowFor. Only null acts at
    // once, by hiding the caption.
    item = newItem;
    if (!newItem)
        SetShown(false);
}

void ZTDockLabel::UpdateFontStyle()
{
    const ZTDockOptions* options = dock->options;
    fontStyle = (options->bold ? Gdiplus::FontStyleBold : 0) | (options->italic ? Gdiplus::FontStyleItalic : 0);
}

void ZTDockLabel::UpdateColors()
{
    const ZTDockOptions* options = dock->options;
    textColor = ToArgb(options->colorLabel, options->alphaLabel);
    outlineColor = ToArgb(options->colorEdge, options->alphaEdge);
    shadowColor = ToArgb(options->colorShadow, options->alphaShadow);
    // The next ShowFor draws with the new colours.
    item = nullptr;
}

// The caller owns the font and deletes it. Measure and Draw both take theirs from here, so the
// measured size matches what is drawn.
Gdiplus::Font* ZTDockLabel::CreateFont() const
{
    return new Gdiplus::Font(dock->options->font, static_cast<Gdiplus::REAL>(dock->options->fontSize), fontStyle,
                             Gdiplus::UnitPoint);
}

void ZTDockLabel::Measure()
{
    Gdiplus::Font* font = CreateFont();
    Gdiplus::RectF bounds;
    HDC screen = GetDC(nullptr);
    {
        // The inner block ends the Graphics before ReleaseDC gives back the device context it
        // works on.
        Gdiplus::Graphics graphics(screen);
        graphics.MeasureString(text, length, font, Gdiplus::PointF(0, 0), &bounds);
    }
    ReleaseDC(nullptr, screen);
    delete font;
    // The 5 extra pixels cover the fraction lost in the cast and the copies that Draw shifts by up
    // to 3 pixels: 60.7 becomes 65.
    width = static_cast<int>(bounds.Width) + 5;
    height = static_cast<int>(bounds.Height) + 5;
    if (dock->IsHorizontal()) {
        if (width <= 0)
            width = 1;
    } else if (height <= 0) {
        height = 1;
    }
}

void ZTDockLabel::SetText(const wchar_t* newText)
{
    if (text != newText) {
        text = newText;
        length = text.GetLength();
    }
    // Runs for an unchanged text too, since CreateFont reads the current font options and the size
    // may differ.
    Measure();
}

bool ZTDockLabel::ShowFor(ZTDockItem* target, bool useCurrentRect, bool onlyIfVisible)
{
    if (dock->options->hideLabel || !target || (onlyIfVisible && !target->visible)) {
        SetShown(false);
        return false;
    }
    bool changed = false;
    const CString name = CaptionOf(target->GetName());
    if (target != item || name.CompareNoCase(text) != 0) {
        item = target;
        SetText(name);
        changed = true;
    }
    const RowRect& r = useCurrentRect ? target->current : target->target;
    RECT dockRect;
    dock->GetDockRect(&dockRect);
    // Row rectangles start without the growth room at the window's end; adding it gives window
    // coordinates, the reverse of AxisCoord.
    const int x = r.left + dock->HalfGrowthRoom();
    const int y = r.top;
    const int dockWidth = dockRect.right - dockRect.left;
    const int dockHeight = dockRect.bottom - dockRect.top;
    // A 20-pixel band 2 pixels off the item, on the side away from the screen edge.
    RECT band{};
    // Row rectangles are kept as for a dock at the bottom, with y growing toward the screen edge.
    // Top and left docks mirror y, and side docks swap the axes. With y 60 and dockHeight 120, the
    // band spans 38 to 58 at the bottom and 62 to 82 at the top.
    const int position = dock->position;
    if (position >= 3 && position <= 5)
        band = RECT{x, y - 22, x + r.width, y - 2};
    else if (position >= 0 && position <= 2)
        band = RECT{x, dockHeight - y + 2, x + r.width, dockHeight - y + 22};
    else if (position >= 9 && position <= 11)
        band = RECT{y - 22, x, y - 2, x + r.width};
    else
        band = RECT{dockWidth - y + 2, x, dockWidth - y + 22, x + r.width};
    // From window to screen coordinates, which KeepOnScreen compares against.
    OffsetRect(&band, dockRect.left, dockRect.top);

    RECT caption{};
    if (dock->IsHorizontal()) {
        const int centre = (band.left + band.right) / 2;
        // Halving drops a remainder and the added 1 makes up for it: widths 64 and 65 both give
        // 66.
        caption.left = centre - (width / 2 + 1);
        caption.right = centre + (width / 2 + 1);
        // The side next to the item stays fixed, so a taller caption grows away from the item
        // instead of over it.
        if (position >= 3) {
            caption.bottom = band.bottom;
            caption.top = band.bottom - (height + 2);
        } else {
            caption.top = band.top;
            caption.bottom = band.top + height + 2;
        }
    } else {
        const int centre = (band.top + band.bottom) / 2;
        caption.top = centre - (height / 2 + 1);
        caption.bottom = centre + (height / 2 + 1);
        if (position >= 9) {
            caption.right = band.right;
            caption.left = band.right - (width + 2);
        } else {
            caption.left = band.left;
            caption.right = band.left + width + 2;
        }
    }
    KeepOnScreen(caption);
    return Place(changed, caption);
}

void ZTDockLabel::KeepOnScreen(RECT& caption)
{
    // Centred on an item near the screen's end (a dock in a corner), the caption would run off
    // the screen and lose its first or last letters: it slides along the row instead. One
    // longer than the screen keeps its start in view.
    RECT screen{};
    dock->GetScreenRect(&screen);
    const bool horizontal = dock->IsHorizontal();
    LONG& low = horizontal ? caption.left : caption.top;
    LONG& high = horizontal ? caption.right : caption.bottom;
    const LONG first = horizontal ? screen.left : screen.top;
    const LONG last = horizontal ? screen.right : screen.bottom;
    LONG shift = 0;
    if (high > last)
        shift = last - high;
    // Tested after the far end, so the start wins. On a screen from 0 to 1920, a caption at 1880
    // to 1980 moves by -60, while one at 0 to 2000 gets -80 first and then 0.
    if (low + shift < first)
        shift = first - low;
    low += shift;
    high += shift;
}

// True only when the flag really changed. Hiding is accepted even while hideLabel is set; showing
// is not.
bool ZTDockLabel::SetShown(bool on)
{
    if ((on && dock->options->hideLabel) || on == shown)
        return false;
    shown = on;
    return true;
}

bool ZTDockLabel::Place(bool, const RECT&) { return true; }

void ZTDockLabel::Draw(Gdiplus::Graphics& graphics)
{
    Gdiplus::Font* font = CreateFont();
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    Gdiplus::SolidBrush textBrush{Gdiplus::Color(textColor)};
    Gdiplus::SolidBrush outlineBrush{Gdiplus::Color(outlineColor)};
    Gdiplus::SolidBrush shadowBrush{Gdiplus::Color(shadowColor)};
    // Text drawn at (1, 1) sits in the middle of these four corners, which leaves a one-pixel rim
    // around it. The order matters: outline, shadow, then the text over both.
    const Gdiplus::PointF outline[] = {{0, 0}, {2, 2}, {0, 2}, {2, 0}};
    for (const Gdiplus::PointF& at : outline)
        graphics.DrawString(text, length, font, at, &outlineBrush);
    graphics.DrawString(text, length, font, Gdiplus::PointF(3, 3), &shadowBrush);
    graphics.DrawString(text, length, font, Gdiplus::PointF(1, 1), &textBrush);
    delete font;
}

} // namespace tolvane
