// MiniatureItem: construction from the snapshot cache, animation targets, zoom, picture
// refresh and variants, and drawing through the occlusion map.
#include "MiniatureItem.h"

#include "Capture.h"
#include "Font.h"
#include "OcclusionMap.h"
#include "SnapshotCache.h"
#include "TextUtils.h"
#include "WindowUtils.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Counted since the last accepted picture: after eight refusals the next capture is taken, so a
// window that really has turned dark is shown in the end.
const int kMaxRefusedRecaptures = 8;
const int kLabelSize = 20; // the black square of a digit label
const int kLabelMargin = 10; // between a title and the edge of its rounded box

// The cast cuts towards zero: halfway from 10 to 15 gives 12, and halfway from -10 to -15 gives
// -12. At t = 1 the result is exactly the target.
LONG LerpEdge(LONG from, LONG to, double t)
{
    return static_cast<LONG>(from + t * (to - from));
}

double Lerp(double from, double to, double t)
{
    return from + t * (to - from);
}
} // namespace

MiniatureItem::MiniatureItem(int group, bool takePicture, HWND window) : group(group), window(window)
{
    // Must come before TakePicture, which starts the item's moving rectangles from windowRect.
    GetWindowRect(window, &windowRect);
    shellKind = ShellKind(window, &className, &title);
    TakePicture(takePicture);
}

MiniatureItem::MiniatureItem(int group, bool takePicture, HWND window, const std::wstring& className,
                             const std::wstring& title)
    : group(group), title(title), className(className), window(window)
{
    GetWindowRect(window, &windowRect);
    shellKind = ShellKindOf(className, title);
    TakePicture(takePicture);
}

void MiniatureItem::TakePicture(bool takePicture)
{
    // Filled in before the cache is asked, because the title is passed along with the window;
    // RefreshImage later stores under the same text.
    if (title.empty())
        title = L"[Untitled]";
    DibBitmap* picture = GetSnapshotCache().Get(window, title, !takePicture);
    // Without a valid picture, image stays null and imageZeroCount keeps its huge initial value,
    // so the black pixel test in RefreshImage will not hold back the first real picture.
    if (picture && picture->valid)
    {
        image = picture;
        imageZeroCount = picture->ZeroPixelCount();
        recaptureTries = 0;
        // The full-size entry is its own scaled bitmap. It is marked as not owned, so
        // ReleaseVariants leaves the cache's picture alone.
        variants.push_back(ImageVariant{picture, picture, false, picture->width, picture->height});
    }
    // The item begins at rest over its real window; the first animation moves it away from there.
    layoutRect = current = start = target = windowRect;
}

MiniatureItem::~MiniatureItem()
{
    ReleaseVariants();
}

// Lets a new animation take over in the middle of a running one without a jump. The targets are
// left alone, so they can be set before or after this call.
void MiniatureItem::StartFromCurrent()
{
    start = current;
    tint.start = tint.current;
    brightness.start = brightness.current;
    zoom.start = zoom.current;
}

void MiniatureItem::Animate(double t)
{
    current.left = LerpEdge(start.left, target.left, t);
    current.top = LerpEdge(start.top, target.top, t);
    current.right = LerpEdge(start.right, target.right, t);
    current.bottom = LerpEdge(start.bottom, target.bottom, t);
    // The levels share t with the rectangle, so colour changes and movement finish together.
    for (AnimatedLevel* level : {&tint, &brightness, &zoom})
        level->current = Lerp(level->start, level->target, t);
}

void MiniatureItem::SetMarked(bool mark)
{
    marked = mark;
    // Only the target moves; the tint follows through Animate. Going from 1.0 to 0.75, it passes
    // the 0.95 limit in Draw at about t = 0.2 and becomes visible then.
    tint.target = mark ? 0.75 : 1.0;
}

void MiniatureItem::TargetForFilter(int filter)
{
    StartFromCurrent();
    if (filter == -1)
        target = allRect;
    else if (group == filter)
        target = groupRect;
    else
        target = hiddenRect;
    // layoutRect is the resting place from which zoom and variant sizes are worked out, so it has
    // to follow each change of filter.
    layoutRect = target;
}

// Unlike TargetForFilter, this leaves the start values alone, so a caller that wants to continue
// from the present position needs StartFromCurrent too. With filter 2, an item of group 1 goes to
// collapseRect, group 2 to groupRect and group 3 to hiddenRect.
void MiniatureItem::TargetForGroup(int filter)
{
    if (filter == -1)
        target = allRect;
    else if (group == filter)
        target = groupRect;
    else if (group < filter)
        target = collapseRect;
    else
        target = hiddenRect;
    layoutRect = target;
}

RECT MiniatureItem::ZoomRectFor(const RECT& layout, int realWidth, int realHeight, const RECT& bounds,
                                bool miniZoom)
{
    const int lw = layout.right - layout.left;
    const int lh = layout.bottom - layout.top;
    // Both lengths serve as denominators below, so an empty layout is returned unchanged.
    if (lw <= 0 || lh <= 0)
        return layout;
    // The factor is kept as the fraction num / den and the sizes are cut to whole pixels
    // from the exact products: a factor of realWidth / lw in floating point could give
    // realWidth - 1, and a different pixel on each build.
    long long num = 7, den = 4; // 1.75
    // True when 1.75 times the layout width would exceed the real width less 50. For lw = 200 that
    // is any window narrower than 400: one of 300 gets 300 / 200, one of 220 gets 5 / 4.
    if (4LL * (realWidth - 50) < 7LL * lw)
    {
        if (4LL * realWidth >= 5LL * lw)
            num = realWidth, den = lw; // the real width, at least 1.25
        else
            num = 5, den = 4;
    }
    // A layout 400 wide would grow to 700 at 1.75; the limit makes it 650.
    if (lw * num > (lw + 250LL) * den)
        num = lw + 250LL, den = lw; // at most 250 wider
    // With the enlargement off, the limits and the shift into the bounds below still apply.
    if (!miniZoom)
        num = 1, den = 1;
    int w = static_cast<int>(lw * num / den);
    int h = static_cast<int>(lh * num / den);
    // The zoomed picture never exceeds the real window and leaves 40 pixels of the bounds free in
    // each direction.
    const int maxW = std::min(static_cast<int>(bounds.right - bounds.left - 40), realWidth);
    const int maxH = std::min(static_cast<int>(bounds.bottom - bounds.top - 40), realHeight);
    if (w > maxW || h > maxH)
    {
        // The smaller of maxW / lw and maxH / lh.
        if (static_cast<long long>(maxW) * lh <= static_cast<long long>(maxH) * lw)
            num = maxW, den = lw;
        else
            num = maxH, den = lh;
        // The limiting side gets exactly its maximum because its own length cancels out. A 200 ×
        // 150 layout of a 220 × 165 window is first 250 × 187 and becomes 220 × 165 here.
        w = static_cast<int>(lw * num / den);
        h = static_cast<int>(lh * num / den);
    }
    int x = (layout.left + layout.right) / 2 - w / 2;
    int y = (layout.top + layout.bottom) / 2 - h / 2;
    // The rectangle is shifted, not cut. As its size is already below that of the bounds, pulling
    // it back from the right or bottom cannot push it over the left or top.
    x = std::max(x, static_cast<int>(bounds.left));
    y = std::max(y, static_cast<int>(bounds.top));
    if (x + w > bounds.right)
        x = bounds.right - w;
    if (y + h > bounds.bottom)
        y = bounds.bottom - h;
    return RECT{x, y, x + w, y + h};
}

RECT MiniatureItem::ZoomRect(const RECT& bounds) const
{
    return ZoomRectFor(layoutRect, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top,
                       bounds, SettingsStore::Instance().Get("minizoom").boolValue);
}

// Works from layoutRect, which stays unchanged, so repeated calls give the same rectangle instead
// of zooming further each time.
void MiniatureItem::SetZoomTarget(const RECT& bounds)
{
    target = ZoomRect(bounds);
}

POINT MiniatureItem::Centre() const
{
    return POINT{(current.left + current.right) / 2, (current.top + current.bottom) / 2};
}

bool MiniatureItem::HasImage() const
{
    return image && image->valid;
}

void MiniatureItem::ApplyWindowColors(const std::vector<WindowColor>& colours)
{
    const std::wstring lowerTitle = ToLower(title);
    // The loop does not stop at a match, so the last matching entry decides the colour. Without a
    // match the item keeps the colour it had.
    for (const WindowColor& colour : colours)
    {
        // Entries are typed in any case; titles are compared without regard to it.
        if (lowerTitle.find(ToLower(colour.title)) == std::wstring::npos)
            continue;
        hasFrameColour = true;
        frameColour[0] = colour.r;
        frameColour[1] = colour.g;
        frameColour[2] = colour.b;
    }
}

void MiniatureItem::RefreshImage()
{
    // The new bitmap belongs to this method until it is handed to the cache, so each refusal below
    // deletes it.
    DibBitmap* picture = CaptureWindow(window);
    // A picture of one colour shows nothing of the window (under Wine, the parts of another
    // program's window that something covers come out black): a good one is kept.
    if (!picture->valid || (HasImage() && picture->IsOneColour()))
    {
        delete picture;
        return;
    }
    const int zeros = picture->ZeroPixelCount();
    // Many more black pixels than now: most likely a failed capture. A picture of one colour
    // now shows nothing of the window, so any real one is better.
    const bool blankNow = HasImage() && image->IsOneColour();
    // With 1000 black pixels now, a capture with 2000 is accepted and one with 2001 refused. The
    // product is formed in 64 bits because twice a pixel count may not fit an int.
    if (!blankNow && recaptureTries < kMaxRefusedRecaptures && static_cast<int64_t>(zeros) > 2LL * imageZeroCount)
    {
        ++recaptureTries;
        delete picture;
        return;
    }
    recaptureTries = 0;
    // The variants refer to the old picture as their source, so they are dropped before the item
    // changes to the new one.
    ReleaseVariants();
    image = picture;
    GetSnapshotCache().Store(window, title, picture);
    imageZeroCount = zeros;
    PrepareVariants();
}

// Only notes the two sizes the item is likely to be drawn at; the scaling waits until VariantFor
// needs it. The very large bounds keep the view from limiting the zoomed size, and only the width
// and height of that rectangle are used.
void MiniatureItem::PrepareVariants()
{
    const RECT zoomed = ZoomRect(RECT{0, 0, 10000, 10000});
    const int zw = zoomed.right - zoomed.left, zh = zoomed.bottom - zoomed.top;
    if (zw > 0 && zh > 0)
        variants.push_front(ImageVariant{image, nullptr, true, zw, zh});
    const int lw = layoutRect.right - layoutRect.left, lh = layoutRect.bottom - layoutRect.top;
    if (lw > 0 && lh > 0)
        variants.push_front(ImageVariant{image, nullptr, true, lw, lh});
}

DibBitmap* MiniatureItem::VariantFor(int width)
{
    ImageVariant* best = nullptr;
    // Only widths are compared, and the entry nearer the front wins a tie. With prepared widths of
    // 200 and 350, a request for 270 picks 200, one for 280 picks 350, and 275 goes to the layout
    // size in front.
    for (ImageVariant& variant : variants)
        if (!best || std::abs(variant.width - width) < std::abs(best->width - width))
            best = &variant;
    if (!best || !best->source)
        return nullptr;
    if (!best->scaled)
    {
        best->scaled = new DibBitmap;
        // Hands the new bitmap to ReleaseVariants for deletion.
        best->owned = true;
        best->scaled->ScaledFrom(*best->source, best->width, best->height);
    }
    return best->scaled;
}

void MiniatureItem::ReleaseVariants()
{
    for (ImageVariant& variant : variants)
        if (variant.owned)
            delete variant.scaled;
    variants.clear();
}

// Converts from screen to buffer coordinates, so origin must be set before drawing: a left edge at
// 1950 with an origin of 1920 becomes 30. The four outputs are filled even when the result is
// false.
bool MiniatureItem::DrawRect(const DibBitmap& buffer, int& x0, int& y0, int& x1, int& y1) const
{
    x0 = current.left - origin.x;
    y0 = current.top - origin.y;
    x1 = current.right - origin.x;
    y1 = current.bottom - origin.y;
    return HasImage() && x1 - x0 >= 1 && y1 - y0 >= 1 && x1 >= 0 && x0 < buffer.width && y1 >= 0 &&
           y0 < buffer.height;
}

void MiniatureItem::Draw(OcclusionMap& map, int owner, DibBitmap& buffer)
{
    int x0, y0, x1, y1;
    if (!DrawRect(buffer, x0, y0, x1, y1))
        return;
    const int w = x1 - x0, h = y1 - y0;
    if (DibBitmap* picture = VariantFor(w))
        picture->StretchTo(buffer, x0, y0, x1, y1);

    // The border is 4 pixels, or the whole width or height of a smaller item, so no strip starts
    // outside it.
    const int b = std::min({4, w, h});
    if (hasFrameColour)
    {
        buffer.FillRectOccluded(map, owner, x0, y0, x0 + b, y1, frameColour[0], frameColour[1], frameColour[2]);
        buffer.FillRectOccluded(map, owner, x1 - b, y0, x1, y1, frameColour[0], frameColour[1], frameColour[2]);
        buffer.FillRectOccluded(map, owner, x0 + b, y0, x1 - b, y0 + b, frameColour[0], frameColour[1], frameColour[2]);
        buffer.FillRectOccluded(map, owner, x0 + b, y1 - b, x1 - b, y1, frameColour[0], frameColour[1], frameColour[2]);
    }
    const ShadingTables& tables = GetShadingTables();
    // Levels close to 1.0 are skipped, which spares a resting item the extra passes. Zoom tints
    // only the border, whereas brightness and tint cover the whole rectangle.
    if (zoom.current <= 0.9)
    {
        const float z = static_cast<float>(zoom.current);
        buffer.TintRectOccluded(map, tables.tintA, owner, x0, y0, b, h, z, z, z, z);
        buffer.TintRectOccluded(map, tables.tintA, owner, x1 - b, y0, b, h, z, z, z, z);
        // The top and bottom strips run between the side strips, so corners are not tinted twice:
        // for w = 100 and b = 4 they start at 4 and are 92 wide.
        buffer.TintRectOccluded(map, tables.tintA, owner, x0 + b, y0, w - 2 * b, b, z, z, z, z);
        buffer.TintRectOccluded(map, tables.tintA, owner, x0 + b, y1 - b, w - 2 * b, b, z, z, z, z);
    }
    if (brightness.current < 0.9)
    {
        const float v = static_cast<float>(brightness.current);
        buffer.ShadeRectOccluded(map, owner, x0, y0, w, h, v, v, v, v);
    }
    if (tint.current < 0.95)
    {
        const float v = static_cast<float>(tint.current);
        buffer.TintRectOccluded(map, tables.tintC, owner, x0, y0, w, h, v, v, v, v);
    }
    if (label >= 0 && label <= 9)
        DrawDigitLabel(map, owner, buffer, x0, y1);
    // Entered after the item's own drawing; the miniatures behind it are drawn later and find this
    // rectangle in the map.
    map.InsertRect(x0, y0, x1, y1, owner);
}

const DibBitmap* MiniatureItem::LabelPicture(int bitsPerPixel)
{
    if (labelPicture_ && labelPictureDigit_ == label && labelPicture_->bitsPerPixel == bitsPerPixel)
        return labelPicture_.get();
    // Marks the picture as unfinished while it is rebuilt, so a failed Resize is not taken for a
    // ready label next time. If only the font fails, the plain black square is kept and reused.
    labelPictureDigit_ = -1;
    if (!labelPicture_)
        labelPicture_ = std::make_unique<DibBitmap>();
    labelPicture_->Resize(kLabelSize, kLabelSize, bitsPerPixel);
    if (!labelPicture_->valid)
        return nullptr;
    labelPicture_->Clear(0, 0, 0);
    Font digits;
    if (digits.Create(18, false, false, false, L"Arial"))
    {
        // Relies on the check in Draw that label lies between 0 and 9; other values would not give
        // a digit.
        const wchar_t digit[2] = {static_cast<wchar_t>(L'0' + label), 0};
        labelPicture_->DrawText(digits, 5, 0, RGB(255, 255, 255), digit);
    }
    labelPictureDigit_ = label;
    return labelPicture_.get();
}

void MiniatureItem::DrawDigitLabel(OcclusionMap& map, int owner, DibBitmap& buffer, int x0, int y1)
{
    // Miniatures are drawn front to back: the label, digit included, may only reach the
    // pixels that no miniature in front of this one covers.
    const DibBitmap* picture = buffer.IsDib() ? LabelPicture(buffer.bitsPerPixel) : nullptr;
    if (picture)
    {
        buffer.CopyOccluded(map, owner, *picture, x0, y1 - kLabelSize);
        return;
    }
    // Used for buffers that are not DIBs and when the label picture could not be made.
    buffer.FillRectOccluded(map, owner, x0, y1 - kLabelSize, x0 + kLabelSize, y1, 0, 0, 0);
    Font digits;
    if (digits.Create(18, false, false, false, L"Arial"))
    {
        const wchar_t digit[2] = {static_cast<wchar_t>(L'0' + label), 0};
        buffer.DrawText(digits, x0 + 5, y1 - kLabelSize, RGB(255, 255, 255), digit);
    }
}

// The side strips begin s pixels below the top, so the shadow seems to fall downwards. With s = 8
// and h = 100 they are 92 high and end where the bottom strip and the two corners begin, so
// nothing is shaded twice. The level is 0.5 against the item and fades to 1.0 at the outer rim.
void MiniatureItem::DrawShadow(OcclusionMap& map, int owner, DibBitmap& buffer, int s)
{
    int x0, y0, x1, y1;
    if (!DrawRect(buffer, x0, y0, x1, y1))
        return;
    const int w = x1 - x0, h = y1 - y0;
    buffer.ShadeRectOccluded(map, owner, x0 - s, y0 + s, s, h - s, 1.0f, 0.5f, 1.0f, 0.5f);
    buffer.ShadeRectOccluded(map, owner, x1, y0 + s, s, h - s, 0.5f, 1.0f, 0.5f, 1.0f);
    buffer.ShadeRectOccluded(map, owner, x0, y1, w, s, 0.5f, 0.5f, 1.0f, 1.0f);
    buffer.ShadeRectOccluded(map, owner, x0 - s, y1, s, s, 1.0f, 0.5f, 1.0f, 1.0f);
    buffer.ShadeRectOccluded(map, owner, x1, y1, s, s, 0.5f, 1.0f, 1.0f, 1.0f);
}

// Takes no occlusion map, so it must be drawn after the miniatures it is to lie above.
void MiniatureItem::DrawLabel(DibBitmap& buffer, bool showClasses)
{
    if (!HasImage())
        return;
    const int x0 = current.left - origin.x, y0 = current.top - origin.y;
    const int x1 = current.right - origin.x, y1 = current.bottom - origin.y;
    Font font;
    if (!font.Create(24, false, false, false, L"Arial"))
        return;
    // The texts are cut to the view, their rounded box (10 pixels around them) included.
    const int maxWidth = std::max(buffer.width - 2 * kLabelMargin, 0);
    const std::wstring shownTitle = font.FitWidth(title, maxWidth);
    const SIZE titleSize = font.Measure(shownTitle.c_str());
    int tw = titleSize.cx, th = titleSize.cy;
    const std::wstring classText = font.FitWidth(L"Class: " + className, maxWidth);
    // The class line counts towards the box size only when it is shown.
    if (showClasses)
    {
        const SIZE classSize = font.Measure(classText.c_str());
        th += classSize.cy;
        tw = std::max(tw, static_cast<int>(classSize.cx));
    }
    int m = (x0 + x1 + 1) / 2 - tw / 2;
    int t = (y0 + y1 + 1) / 2 - th / 2;
    // In a buffer 800 wide, a text of 300 centred on 750 would start at 600 and is moved back to
    // 500.
    if (m + tw >= buffer.width)
        m = buffer.width - tw;
    if (t + th >= buffer.height)
        t = buffer.height - th;
    // Applied last, so a text too large for the buffer keeps its beginning visible.
    m = std::max(m, 0);
    t = std::max(t, 0);
    buffer.TintRoundRect(GetShadingTables().tintB, m - kLabelMargin, t - kLabelMargin, tw + 2 * kLabelMargin,
                         th + 2 * kLabelMargin, 0.3f, 0.3f, 0.3f, 0.3f, 8);
    buffer.DrawText(font, m, t, RGB(0, 0, 0), shownTitle.c_str());
    if (showClasses)
        buffer.DrawText(font, m, t + 20, RGB(0, 0, 0), classText.c_str());
}
