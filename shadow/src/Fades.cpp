// Shadow fades and pulses, menu fades and taskbar fades.
#include "Fades.h"

#include <initializer_list>

#include "Seams.h"
#include "ShadowRecords.h"
#include "State.h"

// Runs alpha animations for shadow records, menus and the taskbar, each driven by timers of the
// main window. A start function sets up the state and a timer, OnShadowTimer turns the timer id
// back into an index or slot, and the tick steps the alpha, shows it and kills the timer at the
// end. Shadow fades and pulses share a record's currentAlpha, so a pulse waits while a fade runs.
// Both taskbar fades share g_state.taskbarCurrentAlpha, so starting one stops the other. A menu
// holds a slot of g_menuFades from its fade-in message until its final alpha is set.
void (*AlphaPushed)(int index, int alpha) = nullptr;

namespace {

// Records whose fade rests because their target is hidden: no timer runs for them until
// the target is shown again (ResumeFade).
bool g_fadeResting[kShadowCapacity];

void SetWindowAlpha(HWND window, int alpha) {
    // Only the low byte is kept, so callers must stay within 0 to 255: 256 would become 0, fully
    // transparent. The call takes effect only on a window that has the WS_EX_LAYERED style.
    SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(alpha & 0xFF), LWA_ALPHA);
    UpdateWindow(window);
}

void FreeMenuSlot(int slot) {
    // The timer id is derived from the slot, so the timer has to die before the slot is handed to
    // another menu. The cleared entry's null menu is what marks it free for OnMenuFadeIn.
    KillTimer(g_state.mainWindow, kMenuFadeTimerBase + slot);
    g_menuFades[slot] = MenuFadeSlot{};
}

void StartShadowFade(int index, int force, int from, int step) {
    if (!IsShadowIndex(index) || (!force && !g_settings.shadowFadeIn))
        return;
    StopFade(index);
    // StopFade leaves this flag alone when no fade was running, so it is cleared here as well;
    // otherwise ResumeFade could act on an old rest.
    g_fadeResting[index] = false;
    ShadowRecord& record = g_shadows[index];
    record.fading = 1;
    record.currentAlpha = from;
    record.fadeStep = step;
    SetTimer(g_state.mainWindow, kShadowFadeTimerBase + index, 50, nullptr);
}

// Shows the taskbar's current alpha on the taskbar and its shadow.
void ShowTaskbarAlpha(HWND taskbar) {
    SetWindowAlpha(taskbar, g_state.taskbarCurrentAlpha);
    SetTaskbarShadowAlpha(g_state.taskbarCurrentAlpha);
}

void StartTaskbarFade(UINT_PTR timer, int immediateAlpha) {
    HWND taskbar = FindTaskbarWindow();
    if (!taskbar)
        return;
    if (g_settings.taskbarFadeIn) {
        // Both timers go, whichever fade is wanted, because they would pull taskbarCurrentAlpha in
        // opposite directions. The alpha itself is kept, so a fade reversed halfway continues from
        // where it was.
        KillTimer(g_state.mainWindow, kTaskbarFadeInTimer);
        KillTimer(g_state.mainWindow, kTaskbarFadeOutTimer);
        SetTimer(g_state.mainWindow, timer, 10, nullptr);
        return;
    }
    SetWindowAlpha(taskbar, immediateAlpha);
    SetTaskbarShadowAlpha(immediateAlpha);
}

}  // namespace

int TaskbarFadeStep(int taskbarAlpha) {
    // For a taskbar alpha of 100 this is 155 / 12 = 12; for 250 the division gives 0 and the step
    // becomes 1.
    int step = (255 - taskbarAlpha) / 12;
    return step < 1 ? 1 : step;
}

void PushShadowAlpha(int index) {
    if (!IsShadowIndex(index))
        return;
    for (int edge : {EDGE_BOTTOM, EDGE_TOP, EDGE_LEFT, EDGE_RIGHT})
        PushEdge(edge, index, nullptr, nullptr);
    // Called once per push, after all four edges, not once per edge.
    if (AlphaPushed)
        AlphaPushed(index, g_shadows[index].currentAlpha);
}

// Alpha runs 21, 41 and so on to 241; the 13th tick reaches 261 and ends at 255, about 650 ms
// after the start.
void StartFade(int index, int force) { StartShadowFade(index, force, 1, 20); }

// Starts half visible and climbs slowly: 135, 140 up to 255 on the 25th tick, and the 26th passes
// 255 and stops the fade.
void StartReactivationFade(int index, int force) { StartShadowFade(index, force, 130, 5); }

void StopFade(int index) {
    if (!IsShadowIndex(index) || !g_shadows[index].fading)
        return;
    g_fadeResting[index] = false;
    KillTimer(g_state.mainWindow, kShadowFadeTimerBase + index);
    g_shadows[index].fading = 0;
    // Only the record changes here. The edges keep the alpha last pushed until someone calls
    // PushShadowAlpha.
    g_shadows[index].currentAlpha = 255;
}

void ResumeFade(int index) {
    if (!IsShadowIndex(index) || !g_fadeResting[index])
        return;
    g_fadeResting[index] = false;
    // The record's currentAlpha was not touched while resting, so the fade goes on from the step
    // it had reached.
    if (g_shadows[index].fading)
        SetTimer(g_state.mainWindow, kShadowFadeTimerBase + index, 50, nullptr);
}

void StartPulse(int index, int force) {
    if (!IsShadowIndex(index) || (!force && !g_settings.shadowPulsate))
        return;
    StopPulse(index);
    g_shadows[index].pulsing = 1;
    // The pulse begins downwards, since a resting shadow is normally at 255: the first tick then
    // shows 245.
    g_shadows[index].pulseDelta = -10;
    SetTimer(g_state.mainWindow, kPulseTimerBase + index, 100, nullptr);
}

void StopPulse(int index) {
    if (!IsShadowIndex(index) || !g_shadows[index].pulsing)
        return;
    KillTimer(g_state.mainWindow, kPulseTimerBase + index);
    g_shadows[index].pulsing = 0;
    g_shadows[index].currentAlpha = 255;
}

void SetTaskbarShadowAlpha(int alpha) {
    g_state.hookMessagesEnabled = 0;
    for (int i = 0; i < kShadowCapacity; ++i) {
        if (g_shadows[i].target && g_shadows[i].kind == KIND_TASKBAR) {
            g_shadows[i].currentAlpha = alpha;
            PushShadowAlpha(i);
            // Leaves the loop rather than the function, so hookMessagesEnabled is set again on
            // every path. Only the first taskbar record gets the alpha.
            break;
        }
    }
    g_state.hookMessagesEnabled = 1;
}

int FindMenuFadeSlot(HWND menu) {
    for (int slot = 0; slot < kMenuFadeSlots; ++slot) {
        if (g_menuFades[slot].menu == menu)
            return slot;
    }
    return -1;
}

void OnMenuFadeIn(HWND menu, LPARAM) {
    // A free slot is one whose menu is null, so searching for null finds it. With all slots taken
    // the menu gets no fade.
    int slot = FindMenuFadeSlot(nullptr);
    if (slot < 0)
        return;
    g_menuFades[slot].menu = menu;
    if (g_settings.menuFadeIn) {
        g_menuFades[slot].alpha = 1;
        g_menuFades[slot].startTime = TickSource();
        SetTimer(g_state.mainWindow, kMenuFadeTimerBase + slot, 10, nullptr);
    } else {
        // The slot is already taken at this point, which the cancel handler needs: it ignores
        // menus without one. It then applies the final alpha and frees the slot.
        PostMessageA(g_state.mainWindow, g_state.hookMessages[MSG_MENU_FADE_IN_CANCEL], reinterpret_cast<WPARAM>(menu),
                     0);
    }
}

void OnMenuFadeInCancel(HWND menu, LPARAM) {
    // Null would match a free slot in the search below.
    if (!menu)
        return;
    int slot = FindMenuFadeSlot(menu);
    if (slot < 0 || !IsWindow(menu))
        return;
    SetWindowAlpha(menu, g_settings.menuAlpha);
    FreeMenuSlot(slot);
}

void OnTaskbarFadeIn(HWND, LPARAM) { StartTaskbarFade(kTaskbarFadeInTimer, 255); }

void OnTaskbarFadeOut(HWND, LPARAM) { StartTaskbarFade(kTaskbarFadeOutTimer, g_settings.taskbarAlpha); }

void OnShadowFadeTick(int index) {
    if (!IsShadowIndex(index))
        return;
    ShadowRecord& record = g_shadows[index];
    if (!record.target || !IsWindow(record.target)) {
        KillTimer(g_state.mainWindow, kShadowFadeTimerBase + index);
        record.fading = 0;
        return;
    }
    if (!IsWindowVisible(record.target)) {
        // Nothing shows the steps meanwhile: the fade waits without its timer.
        KillTimer(g_state.mainWindow, kShadowFadeTimerBase + index);
        // The fading flag stays 1 during the rest: ResumeFade restarts the timer only if it is
        // still set, and the pulse keeps holding back.
        g_fadeResting[index] = true;
        return;
    }
    record.currentAlpha += record.fadeStep;
    if (record.kind == KIND_TASKBAR && g_settings.taskbarFadeIn) {
        // The taskbar's shadow ends as translucent as the taskbar.
        if (record.currentAlpha > g_settings.taskbarAlpha) {
            StopFade(index);
            // Must follow StopFade, which has just set currentAlpha to 255.
            record.currentAlpha = g_settings.taskbarAlpha;
        }
    } else if (record.currentAlpha > 255) {
        StopFade(index);
    }
    PushShadowAlpha(index);
}

void OnPulseTick(int index) {
    if (!IsShadowIndex(index))
        return;
    ShadowRecord& record = g_shadows[index];
    if (!record.target || !IsWindow(record.target)) {
        KillTimer(g_state.mainWindow, kPulseTimerBase + index);
        record.pulsing = 0;
        return;
    }
    // The pulse timer keeps running but leaves the alpha to the fade, and takes over again once
    // the fade has ended.
    if (record.fading)
        return;
    record.currentAlpha += record.pulseDelta;
    // The alpha swings between 130 and 255. Going down, 135 is followed by 125, which is raised to
    // 130 and turns the direction; going up, 250 is followed by 260, cut to 255.
    if (record.currentAlpha >= 255) {
        record.pulseDelta = -10;
        record.currentAlpha = 255;
    } else if (record.currentAlpha < 130) {
        record.pulseDelta = 10;
        record.currentAlpha = 130;
    }
    PushShadowAlpha(index);
}

void OnMenuFadeTick(int slot) {
    if (slot < 0 || slot >= kMenuFadeSlots)
        return;
    MenuFadeSlot& fade = g_menuFades[slot];
    if (!fade.menu || !IsWindow(fade.menu)) {
        FreeMenuSlot(slot);
        return;
    }
    // A time limit besides the alpha steps: late ticks cannot stretch the fade much, and a
    // menuAlpha below 12, whose step is 0, still reaches its end.
    if (TickSource() - fade.startTime > 200) {
        SetWindowAlpha(fade.menu, g_settings.menuAlpha);
        FreeMenuSlot(slot);
        return;
    }
    if (fade.alpha < g_settings.menuAlpha) {
        SetWindowAlpha(fade.menu, fade.alpha);
        // With menuAlpha 200 the step is 16: ticks show 1, 17 up to 193, then alpha is 209 and the
        // next tick sets exactly 200 and frees the slot.
        fade.alpha += g_settings.menuAlpha / 12;
    } else {
        OnMenuFadeInCancel(fade.menu, 0);
    }
}

void OnTaskbarFadeInTick() {
    HWND taskbar = FindTaskbarWindow();
    if (!taskbar) {
        KillTimer(g_state.mainWindow, kTaskbarFadeInTimer);
        return;
    }
    ShowTaskbarAlpha(taskbar);
    int& alpha = g_state.taskbarCurrentAlpha;
    // The alpha is shown before it is stepped, so the timer may stop only on the tick that has
    // shown 255. From 100 in steps of 12, the 13th tick stores 255 and the 14th shows it and ends.
    if (alpha >= 255) {
        KillTimer(g_state.mainWindow, kTaskbarFadeInTimer);
    } else {
        alpha += TaskbarFadeStep(g_settings.taskbarAlpha);
        if (alpha > 255)
            alpha = 255;
    }
}

void OnTaskbarFadeOutTick() {
    HWND taskbar = FindTaskbarWindow();
    if (!taskbar) {
        KillTimer(g_state.mainWindow, kTaskbarFadeOutTimer);
        return;
    }
    ShowTaskbarAlpha(taskbar);
    int& alpha = g_state.taskbarCurrentAlpha;
    if (alpha > g_settings.taskbarAlpha) {
        alpha -= TaskbarFadeStep(g_settings.taskbarAlpha);
        if (alpha < g_settings.taskbarAlpha)
            alpha = g_settings.taskbarAlpha;
    } else {
        KillTimer(g_state.mainWindow, kTaskbarFadeOutTimer);
    }
}

// The id ranges must not overlap. For example, 700 is the shadow fade of index 88 and 1130 the
// pulse of index 6; ids outside the ranges are ignored.
void OnShadowTimer(UINT_PTR id) {
    if (id == kTaskbarFadeInTimer)
        OnTaskbarFadeInTick();
    else if (id == kTaskbarFadeOutTimer)
        OnTaskbarFadeOutTick();
    else if (id >= kMenuFadeTimerBase && id < kMenuFadeTimerBase + kMenuFadeSlots)
        OnMenuFadeTick(static_cast<int>(id - kMenuFadeTimerBase));
    else if (id >= kShadowFadeTimerBase && id < kPulseTimerBase)
        OnShadowFadeTick(static_cast<int>(id - kShadowFadeTimerBase));
    else if (id >= kPulseTimerBase && id < kPulseTimerBase + kShadowCapacity)
        OnPulseTick(static_cast<int>(id - kPulseTimerBase));
}
