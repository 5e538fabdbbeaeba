// The GDI+ flat functions the shadow tool paints with, bound by name at run time so the
// program does not import gdiplus.dll: without it the program reports the missing
// library instead of failing to load.
#pragma once
#include <windows.h>

#include "State.h"

using GpStatus = int;
using ARGB = DWORD;
using REAL = float;
struct GpBrush;
struct GpRegion;
struct GpRectI {
    INT X, Y, Width, Height;
};

constexpr int kLinearGradientHorizontal = 0;
constexpr int kLinearGradientVertical = 1;
constexpr int kWrapModeTileFlipXY = 3;
constexpr int kFlushIntentionSync = 1;
constexpr int kCombineModeReplace = 0;
constexpr int kCombineModeExclude = 4;

struct GdiplusStartupInputFlat {
    UINT32 GdiplusVersion;
    void* DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};

struct GdiplusFunctions {
    GpStatus(WINAPI* GdiplusStartup)(ULONG_PTR* token, const GdiplusStartupInputFlat* input, void* output);
    void(WINAPI* GdiplusShutdown)(ULONG_PTR token);
    GpStatus(WINAPI* GdipCreateFromHDC)(HDC dc, GpGraphics** graphics);
    GpStatus(WINAPI* GdipDeleteGraphics)(GpGraphics* graphics);
    GpStatus(WINAPI* GdipGraphicsClear)(GpGraphics* graphics, ARGB color);
    GpStatus(WINAPI* GdipCreateLineBrushFromRectI)(const GpRectI* rect, ARGB color1, ARGB color2, int mode,
                                                   int wrapMode, GpBrush** brush);
    GpStatus(WINAPI* GdipSetLineBlend)(GpBrush* brush, const REAL* factors, const REAL* positions, INT count);
    GpStatus(WINAPI* GdipFillRectangleI)(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
    GpStatus(WINAPI* GdipDeleteBrush)(GpBrush* brush);
    GpStatus(WINAPI* GdipCreateRegionRectI)(const GpRectI* rect, GpRegion** region);
    GpStatus(WINAPI* GdipCombineRegionRectI)(GpRegion* region, const GpRectI* rect, int combineMode);
    GpStatus(WINAPI* GdipSetClipRegion)(GpGraphics* graphics, GpRegion* region, int combineMode);
    GpStatus(WINAPI* GdipResetClip)(GpGraphics* graphics);
    GpStatus(WINAPI* GdipDeleteRegion)(GpRegion* region);
    GpStatus(WINAPI* GdipFlush)(GpGraphics* graphics, int intention);
};

extern GdiplusFunctions g_gdiplus;

// Loads gdiplus.dll and binds every function above; false when any is missing.
bool BindGdiplus();
// Starts GDI+ once bound; the token goes back to StopGdiplus.
bool StartGdiplus();
void StopGdiplus();
