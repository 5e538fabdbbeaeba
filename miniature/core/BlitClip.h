// Clipping of destination rectangles for the software blitter and the occluded drawing.
#pragma once

// The part of a destination rectangle that is drawn.
struct BlitClip
{
    int x = 0;     // first target column
    int y = 0;     // first target row
    int cols = 0;  // columns to draw
    int rows = 0;  // rows to draw
    int skipX = 0; // destination columns dropped left of 0 (the source advances by these)
    int skipY = 0; // destination rows dropped above 0

    bool Empty() const { return cols <= 0 || rows <= 0; }
};

// Stretch, fill and shading into a target of stride S and height H, for [x0, x1) × [y0, y1).
// A rectangle that reaches the target's last column or row stops one short of it.
BlitClip ClipToTarget(int stride, int height, int x0, int y0, int x1, int y1);

// The occluded operations on a bitmap of width W and height H: a right edge at or beyond
// W keeps W - x - 1 columns, rows are cut exactly at H.
BlitClip ClipOccluded(int width, int height, int x0, int y0, int x1, int y1);
