// The minimize effect plug-in interface: the four functions every library under
// "plugins/" exports, as the dock's effect host binds them by name. Shared by the
// plug-ins and the host so that both agree on the calling convention (x86_64 passes
// the float of EffectCreate in a register).
#pragma once

#include <windows.h>

namespace Gdiplus {
class Image;
class Bitmap;
}

// The animation handle the host holds between EffectCreate and EffectDestroy.
using EffectHandle = void*;

// window, snapshot (borrowed until EffectDestroy), dock edge (position / 3), reserved (0.0).
using EffectCreateFunction = EffectHandle(WINAPI*)(HWND window, Gdiplus::Image* snapshot, int edge,
                                                   float reserved);

// target is x, y, width, height of the destination; percent may be null.
// Returns 1 while further calls follow, 0 for the last step. The frame belongs to the
// caller, who releases it without calling into the plug-in's code.
using EffectNextStepFunction = int(WINAPI*)(EffectHandle handle, Gdiplus::Bitmap** frame, BYTE* alpha,
                                            const int target[4], RECT* rectangle, float* percent);

using EffectDestroyFunction = void(WINAPI*)(EffectHandle handle);

// Copies the display name, cut to capacity - 1 characters and terminated; returns 0.
using EffectGetDisplayNameFunction = int(WINAPI*)(wchar_t* buffer, int capacity);

inline constexpr char kEffectCreateExport[] = "EffectCreate";
inline constexpr char kEffectNextStepExport[] = "EffectNextStep";
inline constexpr char kEffectDestroyExport[] = "EffectDestroy";
inline constexpr char kEffectGetDisplayNameExport[] = "EffectGetDisplayName";
