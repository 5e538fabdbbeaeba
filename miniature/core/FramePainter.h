// Paints one frame of a miniature view window in software: background picture or
// gradient, the monitor's miniatures front to back, their shadows, the hovered label and
// the drag hint, into the back buffer, which is then copied to the window in one blit.
#pragma once

#include "DibBitmap.h"

#include <vector>

class MiniatureItem;

struct FrameRequest
{
    const DibBitmap* background = nullptr; // the "miniaturebg" picture, or null
    int monitor = 0;
    RECT area{};              // the monitor's work rectangle in screen coordinates
    double progress = 0;      // the view's animationProgress
    int shadowWidth = 0;
    MiniatureItem* hovered = nullptr;
    bool dragMode = false;
    POINT dragPoint{0, 0};
    bool showClasses = false;
};

void PaintFrame(HDC dc, DibBitmap& buffer, const std::vector<MiniatureItem*>& items,
                const FrameRequest& request);

// shadowTo from progress 1 on; before that eased in with sin(progress × 1.57).
int CurrentShadowWidth(double progress, int shadowFrom, int shadowTo);
