// Construction of the shading tables and the per-row darken and tint loops.
#include "ShadingTables.h"

#include <cmath>
#include <memory>

namespace
{
// 1/31 rounded to single precision; a slightly below 1 at row 31 is intended.
const float kLevelFactor = 1.0f / 31.0f;

// Row i mixes a share a = i/31 of the input value with 1 - a of the tint colour, so row 0 gives
// the pure tint for every input and higher rows let more of the pixel through. In tintA, row 0
// holds (255, 192, 0) whatever v is.
void BuildTint(TintTable& table, int red, int green, int blue)
{
    for (int i = 0; i < 32; ++i)
    {
        const long double a = static_cast<long double>(i) * kLevelFactor;
        for (int v = 0; v < 256; ++v)
        {
            auto channel = [&](int c) {
                return static_cast<uint8_t>(static_cast<int>(a * v + (1.0L - a) * c));
            };
            table[i][v] = TintEntry{channel(red), channel(green), channel(blue), 0};
        }
    }
}

std::unique_ptr<ShadingTables> BuildTables()
{
    auto tables = std::make_unique<ShadingTables>();
    for (int i = 0; i < 32; ++i)
    {
        // The product is cut, not rounded: at row 31 a lies just under 1, so an input of 255 comes
        // out as 254.
        const long double a = static_cast<long double>(i) * kLevelFactor;
        for (int v = 0; v < 256; ++v)
            tables->darken[i][v] = static_cast<uint8_t>(static_cast<int>(a * v));
    }
    BuildTint(tables->tintA, 255, 192, 0);
    BuildTint(tables->tintB, 147, 175, 255);
    BuildTint(tables->tintC, 0, 0, 255);
    return tables;
}

// Drops the 8 fraction bits and clamps, so that no level or step a caller passes can index outside
// the 32 rows. Level 2688 (10.5 * 256) uses row 10.
inline int TableRow(int level)
{
    const int row = level >> 8;
    return row < 0 ? 0 : (row > 31 ? 31 : row);
}

// Pixels are 5-5-5. Each channel is widened to 8 bits to index the table and narrowed again: 20
// becomes 160, row 10 gives 51, and 51 >> 3 stores 6. The top bit of the pixel comes out clear.
void Darken16(uint16_t* p, int count, int level, int step, const uint8_t (&darken)[32][256])
{
    for (int k = 0; k < count; ++k, level += step)
    {
        const uint8_t* d = darken[TableRow(level)];
        const unsigned v = p[k];
        const unsigned r = d[((v >> 10) & 31) << 3] >> 3;
        const unsigned g = d[((v >> 5) & 31) << 3] >> 3;
        const unsigned b = d[(v & 31) << 3] >> 3;
        p[k] = static_cast<uint16_t>((r << 10) | (g << 5) | b);
    }
}

void Darken32(uint8_t* p, int count, int level, int step, const uint8_t (&darken)[32][256])
{
    // Only the three colour bytes change; the fourth byte of each pixel keeps its value.
    for (int k = 0; k < count; ++k, level += step, p += 4)
    {
        const uint8_t* d = darken[TableRow(level)];
        p[0] = d[p[0]];
        p[1] = d[p[1]];
        p[2] = d[p[2]];
    }
}

void Tint16(uint16_t* p, int count, int level, int step, const TintTable& tint)
{
    for (int k = 0; k < count; ++k, level += step)
    {
        // The three channels look up three different entries, each taking only its own colour's
        // field.
        const TintEntry* t = tint[TableRow(level)];
        const unsigned v = p[k];
        const unsigned r = t[((v >> 10) & 31) << 3].red >> 3;
        const unsigned g = t[((v >> 5) & 31) << 3].green >> 3;
        const unsigned b = t[(v & 31) << 3].blue >> 3;
        p[k] = static_cast<uint16_t>((r << 10) | (g << 5) | b);
    }
}

void Tint32(uint8_t* p, int count, int level, int step, const TintTable& tint)
{
    for (int k = 0; k < count; ++k, level += step, p += 4)
    {
        // Bytes lie in memory as blue, green, red, the reverse of the field order in TintEntry.
        const TintEntry* t = tint[TableRow(level)];
        p[0] = t[p[0]].blue;
        p[1] = t[p[1]].green;
        p[2] = t[p[2]].red;
    }
}
} // namespace

const ShadingTables& GetShadingTables()
{
    // A function-local static is initialised once even when several threads make the first call
    // together.
    static const std::unique_ptr<ShadingTables> tables = BuildTables();
    return *tables;
}

int LevelToFixed(float level)
{
    const float scaled = level * static_cast<float>(kLevelMax);
    if (!(scaled > 0.0f)) // also catches NaN
        return 0;
    // Clamped before the cast, since converting a float beyond the int range is undefined. A level
    // of 0.5 gives 3968, which is row 15.
    if (scaled >= static_cast<float>(kLevelMax))
        return kLevelMax;
    return static_cast<int>(scaled);
}

// The steps use topLeft_ and topRight_, so those must stay declared before them in the class.
// Neither h nor w may be 0, as h divides here and w in Step. Division truncates: from 0 to 1 over
// 100 rows the step is 79, and row 99 stands at 7821.
ShadeGradient::ShadeGradient(float tl, float tr, float bl, float br, int w, int h)
    : width_(w), topLeft_(LevelToFixed(tl)), topRight_(LevelToFixed(tr)),
      leftStep_((LevelToFixed(bl) - topLeft_) / h), rightStep_((LevelToFixed(br) - topRight_) / h)
{
}

// The level belongs to pixel `from`, not to column 0, so a caller that draws part of a run must
// first advance the level by the pixels it skips. Other depths leave the row untouched.
void ShadeRun(void* row, int bitsPerPixel, int from, int to, int level, int step,
              const TintTable* tint)
{
    const int count = to - from;
    if (count <= 0)
        return;
    if (bitsPerPixel == 16)
    {
        uint16_t* p = static_cast<uint16_t*>(row) + from;
        if (tint)
            Tint16(p, count, level, step, *tint);
        else
            Darken16(p, count, level, step, GetShadingTables().darken);
    }
    else if (bitsPerPixel == 32)
    {
        uint8_t* p = static_cast<uint8_t*>(row) + static_cast<ptrdiff_t>(from) * 4;
        if (tint)
            Tint32(p, count, level, step, *tint);
        else
            Darken32(p, count, level, step, GetShadingTables().darken);
    }
}
