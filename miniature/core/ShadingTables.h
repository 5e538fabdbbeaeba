// The 32-level lookup tables behind darkening and tinting, and the row shading that
// walks an 8.8 fixed-point level along a run of 16- or 32-bit pixels.
#pragma once

#include <cstdint>

// One tint table entry: the red, green and blue results for one input value.
struct TintEntry
{
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t zero;
};

using TintTable = TintEntry[32][256];

struct ShadingTables
{
    uint8_t darken[32][256];
    TintTable tintA; // (255, 192, 0)
    TintTable tintB; // (147, 175, 255)
    TintTable tintC; // (0, 0, 255)
};

// Built on the first call, kept for the life of the process.
const ShadingTables& GetShadingTables();

// A level in [0, 1] as 8.8 fixed point: the high byte is the table row (0..31).
constexpr int kLevelMax = 31 * 256;
int LevelToFixed(float level);

// The levels of a w x h rectangle shaded between four corner levels: each row's level at
// the left edge and its change per pixel to the right, in the fixed point above.
class ShadeGradient
{
public:
    ShadeGradient(float tl, float tr, float bl, float br, int w, int h);
    int LeftLevel(int row) const { return topLeft_ + row * leftStep_; }
    int Step(int row) const { return (topRight_ + row * rightStep_ - LeftLevel(row)) / width_; }

private:
    int width_;
    int topLeft_, topRight_;
    int leftStep_, rightStep_;
};

// Shades pixels [from, to) of one row, starting at `level` and adding `step` per pixel.
// With a tint table the pixels are tinted, otherwise darkened. Only 16 and 32 bits.
void ShadeRun(void* row, int bitsPerPixel, int from, int to, int level, int step,
              const TintTable* tint);
