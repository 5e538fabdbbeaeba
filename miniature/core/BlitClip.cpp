// The two clipping rules of the blitter.
#include "BlitClip.h"

// Cuts a wanted rectangle at the target's edges into start, size and skip counts; when nothing is
// left to draw, the result's Empty() is true.
BlitClip ClipToTarget(int stride, int height, int x0, int y0, int x1, int y1)
{
    BlitClip clip;
    if (x1 - x0 <= 0 || y1 - y0 <= 0)
        return clip;
    clip.rows = y1 < height ? y1 - y0 : height - y0 - 1;
    // With stride 100, x0 90 and x1 100 this gives 9 columns, 90 to 98.
    clip.cols = x1 < stride ? x1 - x0 : stride - x0 - 1;
    clip.x = x0;
    clip.y = y0;
    if (x0 < 0)
    {
        // For x0 -5 and x1 10 the 15 columns become 10, starting at 0 with 5 skipped.
        clip.skipX = -x0;
        clip.cols += x0;
        clip.x = 0;
    }
    if (y0 < 0)
    {
        clip.skipY = -y0;
        clip.rows += y0;
        clip.y = 0;
    }
    return clip;
}

BlitClip ClipOccluded(int width, int height, int x0, int y0, int x1, int y1)
{
    BlitClip clip;
    if (x1 <= 0 || y1 <= 0 || x0 >= width || y0 >= height || x1 - x0 <= 0 || y1 - y0 <= 0)
        return clip;
    clip.x = x0;
    clip.y = y0;
    if (x0 < 0)
    {
        clip.skipX = -x0;
        clip.x = 0;
    }
    if (y0 < 0)
    {
        clip.skipY = -y0;
        clip.y = 0;
    }
    // clip.x is already 0 for a negative x0, so the skipped columns need no further subtraction.
    clip.cols = x1 >= width ? width - clip.x - 1 : x1 - clip.x;
    clip.rows = (y1 > height ? height : y1) - clip.y;
    return clip;
}
