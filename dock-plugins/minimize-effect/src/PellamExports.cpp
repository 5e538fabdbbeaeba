// The exported effect plug-in interface of Pellam, the dock's default minimize effect:
// eight frames that shrink and fade from the window's place onto its dock item.
#include <windows.h>
#include <gdiplus.h>

#include <new>
#include <type_traits>

#include "PellamFrame.h"
#include "PellamGeometry.h"
#include "PellamState.h"
#include "pellam/EffectPluginInterface.h"

using pellam::PellamState;

extern "C" {
EffectHandle WINAPI EffectCreate(HWND window, Gdiplus::Image* snapshot, int edge, float reserved);
int WINAPI EffectNextStep(EffectHandle handle, Gdiplus::Bitmap** frame, BYTE* alpha, const int target[4],
                          RECT* rectangle, float* percent);
void WINAPI EffectDestroy(EffectHandle handle);
int WINAPI EffectGetDisplayName(wchar_t* buffer, int capacity);
}

// The host casts exported addresses to these pointer types without a check, so a change to a
// parameter or the calling convention has to fail the build here.
static_assert(std::is_same_v<decltype(&EffectCreate), EffectCreateFunction>);
static_assert(std::is_same_v<decltype(&EffectNextStep), EffectNextStepFunction>);
static_assert(std::is_same_v<decltype(&EffectDestroy), EffectDestroyFunction>);
static_assert(std::is_same_v<decltype(&EffectGetDisplayName), EffectGetDisplayNameFunction>);

namespace {
constexpr wchar_t kDisplayName[] = L"Pellam";
}

// Returns null when the state cannot be allocated; EffectNextStep and EffectDestroy both accept
// such a handle.
EffectHandle WINAPI EffectCreate(HWND window, Gdiplus::Image* snapshot, int /*edge*/, float /*reserved*/) {
    auto* state = new (std::nothrow) PellamState{snapshot, pellam::kAnimationSteps, 0, RECT{}, {}};
    if (state != nullptr && !GetWindowRect(window, &state->start))
        state->start = RECT{};  // the window is gone: start from nowhere rather than from garbage
    return state;
}

// Renders the current step, then advances it. The fitted rectangle is worked out again on each
// call, so the target may change between calls.
int WINAPI EffectNextStep(EffectHandle handle, Gdiplus::Bitmap** frame, BYTE* alpha, const int target[4],
                          RECT* rectangle, float* percent) {
    auto* state = static_cast<PellamState*>(handle);
    // Cleared before the early return, so the caller never reads a stale pointer after a refused
    // call.
    if (frame != nullptr)
        *frame = nullptr;
    if (state == nullptr || target == nullptr)
        return 0;

    const RECT targetRect{target[0], target[1], target[0] + target[2], target[1] + target[3]};
    const RECT fitted = pellam::FitRectToAspect(state->start, targetRect);
    const RECT current = pellam::InterpolateRect(state->start, fitted, state->step, state->steps);

    // A side of 0 is allowed: the object then holds no image but is still handed out.
    Gdiplus::Bitmap* bitmap = pellam::CreateFrame(current.right - current.left, current.bottom - current.top);
    if (bitmap != nullptr)
        pellam::DrawScaledFrame(*bitmap, state->snapshot, state->converted);
    // Without a place to store the frame nobody else could release it, so it is deleted here; the
    // animation advances all the same.
    if (frame != nullptr)
        *frame = bitmap;
    else
        delete bitmap;

    // Alpha and rectangle belong to the step just drawn, while percent counts it as done: the
    // first of 8 calls gives alpha 255 and 12.5 percent.
    if (alpha != nullptr)
        *alpha = static_cast<BYTE>(pellam::FrameAlpha(state->step, state->steps));
    if (rectangle != nullptr)
        *rectangle = current;
    state->step += 1;
    if (percent != nullptr)
        *percent = static_cast<float>(state->step * 100.0 / state->steps);
    // With 8 steps, calls 1 to 7 return 1 and the eighth returns 0.
    return state->step < state->steps ? 1 : 0;
}

void WINAPI EffectDestroy(EffectHandle handle) {
    // Frees the state and its converted pixels but not the borrowed snapshot.
    delete static_cast<PellamState*>(handle);
}

int WINAPI EffectGetDisplayName(wchar_t* buffer, int capacity) {
    if (buffer == nullptr || capacity < 1)
        return 0;
    int length = 0;
    // One place is kept for the terminator: capacity 5 gives "Pell".
    while (kDisplayName[length] != L'\0' && length < capacity - 1) {
        buffer[length] = kDisplayName[length];
        ++length;
    }
    buffer[length] = L'\0';
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
