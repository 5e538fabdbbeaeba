// Run-time binding of the GDI+ flat functions.
#include "GdiplusFlat.h"

// Holds the table of GDI+ entry points and the session started through it. BindGdiplus loads the
// library and fills the table, StartGdiplus binds on demand and obtains the token, and StopGdiplus
// gives it back. A nonzero g_token means GDI+ is running; table entries must not be called before
// binding succeeds.
GdiplusFunctions g_gdiplus;

namespace {
HMODULE g_library = nullptr;
ULONG_PTR g_token = 0;

template <typename Fn>
bool Bind(const char* name, Fn& target) {
    target = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(g_library, name)));
    return target != nullptr;
}
}  // namespace

bool BindGdiplus() {
    if (!g_library)
        g_library = LoadLibraryA("gdiplus.dll");
    if (!g_library)
        return false;
    GdiplusFunctions& f = g_gdiplus;
    bool bound = Bind("GdiplusStartup", f.GdiplusStartup);
    // The &= does not short-circuit, so the remaining functions are still looked up after one is
    // missing.
    bound &= Bind("GdiplusShutdown", f.GdiplusShutdown);
    bound &= Bind("GdipCreateFromHDC", f.GdipCreateFromHDC);
    bound &= Bind("GdipDeleteGraphics", f.GdipDeleteGraphics);
    bound &= Bind("GdipGraphicsClear", f.GdipGraphicsClear);
    bound &= Bind("GdipCreateLineBrushFromRectI", f.GdipCreateLineBrushFromRectI);
    bound &= Bind("GdipSetLineBlend", f.GdipSetLineBlend);
    bound &= Bind("GdipFillRectangleI", f.GdipFillRectangleI);
    bound &= Bind("GdipDeleteBrush", f.GdipDeleteBrush);
    bound &= Bind("GdipCreateRegionRectI", f.GdipCreateRegionRectI);
    bound &= Bind("GdipCombineRegionRectI", f.GdipCombineRegionRectI);
    bound &= Bind("GdipSetClipRegion", f.GdipSetClipRegion);
    bound &= Bind("GdipResetClip", f.GdipResetClip);
    bound &= Bind("GdipDeleteRegion", f.GdipDeleteRegion);
    bound &= Bind("GdipFlush", f.GdipFlush);
    return bound;
}

bool StartGdiplus() {
    if (g_token)
        return true;
    if (!g_gdiplus.GdiplusStartup && !BindGdiplus())
        return false;
    // The null output passed below is allowed only because SuppressBackgroundThread is FALSE.
    GdiplusStartupInputFlat input{1, nullptr, FALSE, FALSE};
    return g_gdiplus.GdiplusStartup(&g_token, &input, nullptr) == 0;
}

void StopGdiplus() {
    if (g_token && g_gdiplus.GdiplusShutdown)
        g_gdiplus.GdiplusShutdown(g_token);
    // Starts are not counted: one stop ends the session, and a later StartGdiplus opens a new one.
    g_token = 0;
}
