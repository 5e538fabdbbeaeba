// The label's window.
#include "engine/ZTDockWndText.h"

#include <cstdlib>
#include <utility>

#include "engine/ZTDock.h"
#include "foundation/ZTDockOptions.h"

ZTDockWndText::ZTDockWndText(tolvane::ZTDock* dock) : ZTDockLabel(dock) {}

ZTDockWndText::~ZTDockWndText()
{
    if (IsWindow())
        DestroyWindow();
}

// Created hidden with an empty rectangle; Place later gives it bounds and a picture, and SetShown
// makes it visible. Being disabled, the popup takes no mouse or keyboard input.
bool ZTDockWndText::Init()
{
    ZTDockLabel::Init();
    RECT empty{};
    CLayeredWindow::Create(dock->GetWindowHandle(), empty, nullptr, WS_POPUP | WS_DISABLED,
                           WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    return IsWindow() != FALSE;
}

bool ZTDockWndText::SetShown(bool on)
{
    if (!ZTDockLabel::SetShown(on))
        return false;
    // Shown without activation: the caption never takes the keyboard from the user's window.
    if (IsWindow())
        ShowWindow(on ? SW_SHOWNA : SW_HIDE);
    return true;
}

// Captions with equal keys share one cached picture, so anything else that comes to affect what
// Draw paints has to join the key, or an outdated picture would be shown.
tolvane::CaptionKey ZTDockWndText::KeyFor(int w, int h) const
{
    tolvane::CaptionKey key;
    key.text = text;
    key.font = dock->options->font;
    key.fontSize = dock->options->fontSize;
    key.fontStyle = fontStyle;
    key.colors[0] = textColor;
    key.colors[1] = outlineColor;
    key.colors[2] = shadowColor;
    key.width = w;
    key.height = h;
    return key;
}

bool ZTDockWndText::Place(bool changed, const RECT& screenRect)
{
    const tolvane::FrameSurface* picture = nullptr;
    if (changed) {
        // The size is part of the key, the position is not: a caption that only moves from x 100
        // to x 140 keeps its key, and no new picture is looked up or drawn.
        tolvane::CaptionKey key =
            KeyFor(std::abs(screenRect.right - screenRect.left), std::abs(screenRect.bottom - screenRect.top));
        // A caption drawn anew as it stands (the same item again, colours set to what they were).
        changed = !(placed && key == shownKey);
        if (changed) {
            picture = pictures.Find(key);
            if (!picture) {
                if (tolvane::FrameSurface* made = pictures.Make(key)) {
                    {
                        // The inner block ends the Graphics object before GdiFlush, so the drawing
                        // is complete before the surface is handed to UpdateLayered.
                        Gdiplus::Graphics graphics(made->Dc());
                        Draw(graphics);
                    }
                    GdiFlush();
                    picture = made;
                }
            }
            shownKey = std::move(key);
        }
    }
    if (!changed && placed && EqualRect(&screenRect, &placedRect))
        return true;
    placedRect = screenRect;
    placed = true;
    // Three cases: a move alone passes no picture, a cached or newly made picture is passed by its
    // DC, and when Make gave none the caption is drawn directly.
    if (!changed)
        UpdateLayered(nullptr, screenRect);
    else if (picture)
        UpdateLayered(picture->Dc(), screenRect);
    else
        DrawLayered(screenRect, [this](Gdiplus::Graphics& graphics, int, int) { Draw(graphics); });
    return true;
}
