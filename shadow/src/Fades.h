// Fades and pulses: the constant alpha of shadow edges, the layered alpha of menus and
// of the taskbar, all stepped by timers of the main window. The tick handlers are plain
// functions, so tests call them directly and count steps.
#pragma once
#include <windows.h>

void StartFade(int index, int force);
void StartReactivationFade(int index, int force);
void StopFade(int index);
// Starts the timer again of a fade that rested while its target was hidden.
void ResumeFade(int index);
void StartPulse(int index, int force);
void StopPulse(int index);
void SetTaskbarShadowAlpha(int alpha);
int FindMenuFadeSlot(HWND menu);
// Pushes the record's current alpha to its edges (BOTTOM, TOP, LEFT, RIGHT).
void PushShadowAlpha(int index);

void OnMenuFadeIn(HWND menu, LPARAM);
void OnMenuFadeInCancel(HWND menu, LPARAM);
void OnTaskbarFadeIn(HWND, LPARAM);
void OnTaskbarFadeOut(HWND, LPARAM);

void OnShadowFadeTick(int index);
void OnPulseTick(int index);
void OnMenuFadeTick(int slot);
void OnTaskbarFadeInTick();
void OnTaskbarFadeOutTick();
// Sends a timer of the fades and pulses to its tick.
void OnShadowTimer(UINT_PTR id);

// The taskbar fade's step: (255 - TASKBAR ALPHA) / 12, but at least 1 so that a fade
// with TASKBAR ALPHA above 243 still ends.
int TaskbarFadeStep(int taskbarAlpha);

// Called with every alpha pushed to a record's edges; tests record the sequences.
extern void (*AlphaPushed)(int index, int alpha);

constexpr UINT_PTR kTaskbarFadeInTimer = 2;
constexpr UINT_PTR kTaskbarFadeOutTimer = 3;
constexpr UINT_PTR kMenuFadeTimerBase = 100;
constexpr UINT_PTR kShadowFadeTimerBase = 612;
constexpr UINT_PTR kPulseTimerBase = 1124;
