// PaintFrame: the eight steps of a view frame, with the occlusion map and span region.
#include "FramePainter.h"

#include "Font.h"
#include "MiniatureItem.h"
#include "OcclusionMap.h"
#include "SettingsStore.h"
#include "SpanRegion.h"
#include "TextUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
// Composes a view frame in the back buffer and copies it to the window at the end. With a DIB
// buffer the miniatures are drawn from the last list item to the first, sharing an occlusion map
// in which each has its own owner number; the gradient, shadows and label follow. Any other buffer
// gets a plain fill and the items in list order.
const wchar_t kDragLine1[] = L"To drag-and-drop into a window, continue to hold down ";
const wchar_t kDragLine2[] = L"mouse button and press 'return' or 'space' to select window.";

COLORREF SettingColour(const char* key)
{
    int r = 0, g = 0, b = 0;
    ParseRgb(SettingsStore::Instance().Get(key).text, r, g, b);
    return RGB(r, g, b);
}

// Clears the current region however the drawing ends.
struct CurrentRegionScope
{
    explicit CurrentRegionScope(SpanRegion* region) { SetCurrentRegion(region); }
    ~CurrentRegionScope() { SetCurrentRegion(nullptr); }
};

// Scales the picture by the smaller of the two ratios, so all of it shows, centred, with the grey
// fill left at the sides. A 400 × 400 picture in a 1000 × 500 buffer has ratios 2.5 and 1.25 and
// becomes 500 × 500 at x 250.
void DrawBackground(DibBitmap& buffer, const DibBitmap& picture)
{
    buffer.FillGrey();
    if (!picture.valid || picture.width <= 0 || picture.height <= 0)
        return;
    const double factor = std::min(static_cast<double>(buffer.width) / picture.width,
                                   static_cast<double>(buffer.height) / picture.height);
    const int w = static_cast<int>(picture.width * factor);
    const int h = static_cast<int>(picture.height * factor);
    const int x = (buffer.width - w) / 2, y = (buffer.height - h) / 2;
    picture.StretchTo(buffer, x, y, x + w, y + h);
}

void DrawDragHint(DibBitmap& buffer, const RECT& area, POINT point)
{
    Font font;
    if (!font.Create(20, false, false, false, L"arial"))
        return;
    const SIZE first = font.Measure(kDragLine1), second = font.Measure(kDragLine2);
    const int w = std::max(first.cx, second.cx);
    const int h = first.cy + second.cy + 5;
    const int areaW = area.right - area.left, areaH = area.bottom - area.top;
    int hx = point.x - area.left + 30;
    int hy = point.y - area.top + 15;
    // Near the right or bottom edge the text is moved back inside: at x 1830 with a width of 500
    // in an area of 1920, it starts at 1420.
    if (hx + w > areaW)
        hx = areaW - w;
    if (hy + h > areaH)
        hy = areaH - h;
    buffer.ShadeRect(hx - 10, hy - 10, w + 20, h + 20, 0.5f, 0.5f, 0.5f, 0.5f);
    buffer.DrawText(font, hx, hy, RGB(255, 255, 255), kDragLine1);
    buffer.DrawText(font, hx, hy + 25, RGB(255, 255, 255), kDragLine2);
}
} // namespace

int CurrentShadowWidth(double progress, int shadowFrom, int shadowTo)
{
    // The end value needs its own case: sin(1.57) is slightly below 1, so easing from 0 to 10
    // would be cut to 9. Halfway, the sine is about 0.707 and the result 7.
    if (progress >= 1)
        return shadowTo;
    const double e = std::sin(progress * 1.57);
    return static_cast<int>(shadowFrom * (1 - e) + e * shadowTo);
}

void PaintFrame(HDC dc, DibBitmap& buffer, const std::vector<MiniatureItem*>& items,
                const FrameRequest& request)
{
    const double e = request.progress >= 1 ? 1.0 : std::sin(request.progress * 1.57);
    const RECT& area = request.area;
    const int areaW = area.right - area.left, areaH = area.bottom - area.top;
    auto onMonitor = [&](const MiniatureItem* item) { return item->monitor == request.monitor; };
    // The items get their monitor's corner before any of them is animated or drawn.
    for (MiniatureItem* item : items)
        if (onMonitor(item))
            item->origin = POINT{area.left, area.top};

    if (request.background)
        DrawBackground(buffer, *request.background);
    OcclusionMap map(areaW + 1, areaH + 1);

    if (buffer.IsDib())
    {
        SpanRegion region(areaW, areaH);
        int owner = 0;
        {
            // Declared after the region, so the current region is reset before the region itself
            // is destroyed.
            CurrentRegionScope scope(&region);
            for (auto it = items.rbegin(); it != items.rend(); ++it)
            {
                if (!onMonitor(*it))
                    continue;
                (*it)->Animate(std::fabs(e));
                (*it)->Draw(map, owner--, buffer);
            }
            // The gradient takes the next number after the items: with three miniatures numbered
            // 0, -1 and -2 it is -3.
            if (!request.background)
                buffer.GradientOccluded(map, owner, 0, 0, areaW, areaH, SettingColour("grad1"),
                                        SettingColour("grad2"));
        }
        // The count restarts and the loop skips the same items in the same order, so each shadow
        // is drawn under the number its miniature had in the map. Changing one loop means changing
        // the other.
        owner = 0;
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (onMonitor(*it))
                (*it)->DrawShadow(map, owner--, buffer, request.shadowWidth);
        // Drawn after the shadows, so none of them covers the label.
        if (request.hovered && onMonitor(request.hovered))
            request.hovered->DrawLabel(buffer, request.showClasses);
    }
    else
    {
        buffer.Clear(128, 128, 128);
        for (MiniatureItem* item : items)
        {
            if (!onMonitor(item))
                continue;
            item->Animate(std::fabs(e));
            item->Draw(map, 0, buffer);
        }
    }

    const POINT& drag = request.dragPoint;
    // The drag point is in screen coordinates like the area, and both edges count as inside.
    if (request.dragMode && drag.x >= area.left && drag.x <= area.right && drag.y >= area.top &&
        drag.y <= area.bottom)
        DrawDragHint(buffer, area, drag);
    buffer.DrawTo(dc, 0, 0);
}
