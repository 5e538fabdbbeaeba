// The handlers of the hook messages and the shadow maintenance around them.
#include "ShadowEvents.h"

#include <cstring>

#include "Fades.h"
#include "HookBinding.h"
#include "HookReach.h"
#include "MainWindow.h"
#include "Seams.h"
#include "ShadowRecords.h"
#include "ShadowStacking.h"
#include "State.h"
#include "WindowFilter.h"

namespace {

bool IsPreview(HWND w) { return w && w == g_state.previewWindow; }

HWND ActiveForeground() { return GetForegroundWindow(); }

struct MoverSearch {
    HWND target;
};

BOOL CALLBACK MoveWhenReached(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<MoverSearch*>(lParam);
    if (window != search->target)
        return TRUE;
    HWND w = search->target;
    if (static_cast<DWORD>(GetWindowLongPtrA(w, GWLP_USERDATA)) == kOwnWindowMarker || HookIsMenuWindow(w) ||
        HookIsVisualStyleStartMenuWindow(w) || IsZoomed(w) || !AcceptWindow(w, 0, 0))
        return FALSE;
    RECT taskbar, own;
    int edge = GetTaskbarEdge(&taskbar);
    if (edge < 0 || !GetWindowRect(w, &own))
        return FALSE;
    POINT position;
    if (MoveOffTaskbarPosition(own, taskbar, edge, &position))
        MoveWindow(w, position.x, position.y, own.right - own.left, own.bottom - own.top, TRUE);
    return FALSE;
}

// The main window whose timer looks for vanished targets, or none.
HWND g_vanishedTargetWatch = nullptr;

// Shown shadows are looked after until no record is left (DropVanishedTargets).
void WatchForVanishedTargets() {
    HWND main = g_state.mainWindow;
    if (!main || main == g_vanishedTargetWatch)
        return;
    if (SetTimer(main, kVanishedTargetTimer, kVanishedTargetMs, nullptr))
        g_vanishedTargetWatch = main;
}

// Edges that come into view are put right behind their target once more, a moment
// later (RestackShadows).
void Layout(int index, int show, int hide, int move, int repaint) {
    if (show) {
        ResumeFade(index);
        NoteEdgesShowing(index);
        WatchForVanishedTargets();
    }
    LayoutShadow(index, show, hide, move, repaint);
}

// A move that changes nothing but the window's place: no size, order or visibility.
bool IsPlainMove(LPARAM flags) {
    return (flags & SWP_NOSIZE) && (flags & SWP_NOZORDER) && !(flags & SWP_NOMOVE) &&
           !(flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW));
}

// The next position message waiting in the queue is about the same window and moves or
// sizes its shadow too: that one lays the shadow out where the window is then (the layout
// reads the window's place, not the message's), so a plain move before it can be passed
// over. Only posted messages are looked at: nothing that another program sends is handled
// in the middle of this one.
bool LaterMoveQueued(HWND w) {
    UINT id = g_state.hookMessages[MSG_POS_CHANGED];
    MSG next;
    if (!id || !g_state.mainWindow ||
        !PeekMessageA(&next, g_state.mainWindow, id, id, PM_NOREMOVE | PM_NOYIELD | PM_QS_POSTMESSAGE))
        return false;
    return reinterpret_cast<HWND>(next.wParam) == w && (!(next.lParam & SWP_NOMOVE) || !(next.lParam & SWP_NOSIZE));
}

void OnMainWindowTimer(UINT_PTR id) {
    if (id == kRestackTimer)
        RestackShadows();
    else if (id == kRaiseStepTimer)
        ContinueRaises();
    else if (id == kVanishedTargetTimer)
        DropVanishedTargets();
    else
        OnShadowTimer(id);
}

}  // namespace

bool IsAcceptedWindow(HWND w) { return AcceptWindow(w, 1, 0); }

bool IsShadowedMenu(HWND w) {
    return (HookIsMenuWindow(w) && g_settings.menuShadow) ||
           (HookIsVisualStyleStartMenuWindow(w) && g_settings.visualStyleStartMenuShadow && g_settings.menuShadow);
}

bool IsBlockedStartMenu(HWND w) {
    return HookIsVisualStyleStartMenuWindow(w) && (!g_settings.visualStyleStartMenuShadow || !g_settings.menuShadow);
}

bool IsTaskbarWindow(HWND w) {
    char className[128] = "";
    GetClassNameA(w, className, sizeof className);
    return strcmp(className, "Shell_TrayWnd") == 0;
}

bool IsShadowedTaskbar(HWND w) { return IsTaskbarWindow(w) && g_settings.taskbarShadow; }

bool OverlapRuleHolds(bool shownOrVisible) {
    if (!shownOrVisible || !g_settings.moveOverlapWindow)
        return false;
    HWND taskbar = FindTaskbarWindow();
    return taskbar && (GetWindowLongPtrA(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

int TaskbarEdgeOf(const RECT& taskbar) {
    if (taskbar.left > 0)
        return 3;
    if (taskbar.top > 0)
        return 4;
    return taskbar.right - taskbar.left > taskbar.bottom - taskbar.top ? 2 : 1;
}

bool MoveOffTaskbarPosition(const RECT& window, const RECT& taskbar, int edge, POINT* position) {
    RECT overlap;
    if (window.right - window.left <= 0 || window.bottom - window.top <= 0 ||
        !IntersectRect(&overlap, &window, &taskbar))
        return false;
    *position = POINT{window.left, window.top};
    switch (edge) {
    case 1:
        if (window.left >= taskbar.right)
            return false;
        position->x = taskbar.right;
        return true;
    case 2:
        if (window.top >= taskbar.bottom)
            return false;
        position->y = taskbar.bottom;
        return true;
    case 3:
        if (window.right <= taskbar.left)
            return false;
        position->x = taskbar.left - (window.right - window.left);
        return true;
    default:
        return false;  // a taskbar at the bottom moves nothing
    }
}

int GetTaskbarEdge(RECT* out) {
    HWND taskbar = FindTaskbarWindow();
    if (!taskbar || !GetWindowRect(taskbar, out))
        return -1;
    return TaskbarEdgeOf(*out);
}

void MoveOffTaskbar(HWND w) {
    MoverSearch search{w};
    EnumWindows(MoveWhenReached, reinterpret_cast<LPARAM>(&search));
}

void ReleaseShadow(int index) {
    if (!IsShadowIndex(index))
        return;
    // The timers go first, so none of them drives a record that reuses this index.
    KillTimer(g_state.mainWindow, kShadowFadeTimerBase + index);
    KillTimer(g_state.mainWindow, kPulseTimerBase + index);
    ForgetEdgesShowing(index);
    ReleaseShadowEdges(index);
    ClearShadow(index);
}

// A window that is shown gets its shadow in the look of its activation, faded in; a
// minimized one keeps its record without layout until it is restored.
void ShadowShownWindow(HWND w) {
    int active = g_settings.shadowSameActive ? 1 : (w == ActiveForeground());
    int index = AllocateShadow(w, active, KIND_WINDOW, 0);
    if (index < 0 || IsIconic(w))
        return;
    StartFade(index, 0);
    Layout(index, 1, 0, 1, 1);
    TrimWorkingSet();
}

void OnCreateWnd(HWND w, LPARAM) {
    if (FindShadow(w) >= 0)
        return;
    // A window not shown yet gets its record when it is shown (OnPosChanged): programs
    // keep hidden helper windows that would hold a record and four edges for nothing.
    if (IsAcceptedWindow(w)) {
        if (!IsWindowVisible(w))
            return;
        int index = AllocateShadow(w, 0, KIND_WINDOW, 0);
        if (index >= 0)
            StartFade(index, 0);
    } else if (IsShadowedMenu(w)) {
        int index = AllocateShadow(w, g_settings.menuSameActive, KIND_MENU, 1);
        if (index >= 0)
            Layout(index, 0, 0, 1, 1);
    } else if (IsShadowedTaskbar(w)) {
        AllocateShadow(w, g_settings.taskbarSameActive, KIND_TASKBAR, 1);
    }
}

void OnAddShadow(HWND w, LPARAM) {
    // A window created while the library lists all windows is reported twice. The list
    // holds the windows of every process, also of those that the hook does not reach.
    if (IsPreview(w) || FindShadow(w) >= 0 || !HookReachesWindow(w))
        return;
    if (IsAcceptedWindow(w)) {
        if (IsWindowVisible(w))
            ShadowShownWindow(w);
    } else if (IsShadowedMenu(w)) {
        int index = AllocateShadow(w, g_settings.menuSameActive, KIND_MENU, 1);
        if (index >= 0 && IsWindowVisible(w))
            Layout(index, 1, 0, 1, 1);
    } else if (IsShadowedTaskbar(w)) {
        int index = AllocateShadow(w, g_settings.taskbarSameActive, KIND_TASKBAR, 1);
        if (index < 0)
            return;
        StartFade(index, 0);
        Layout(index, 1, 0, 1, 1);
    }
}

void OnDestroyWnd(HWND w, LPARAM) {
    int index = FindShadow(w);
    if (index < 0)
        return;
    StopFade(index);
    StopPulse(index);
    ReleaseShadow(index);
    TrimWorkingSet();
}

void OnShowWindow(HWND w, LPARAM shown) {
    if (OverlapRuleHolds(shown != 0))
        MoveOffTaskbar(w);
}

void OnSize(HWND w, LPARAM type) {
    int index = FindShadow(w);
    if (index < 0 || (g_settings.sizeMoveHideShadow && g_shadows[index].inSizeMove))
        return;
    if (type == SIZE_RESTORED) {
        if (!IsWindowVisible(w))
            return;
        if (OverlapRuleHolds(true))
            MoveOffTaskbar(w);
        if (!IsBlockedStartMenu(w))
            Layout(index, 1, 0, 1, 1);
    } else if (type >= 1 && type <= 4) {
        Layout(index, 0, 1, 0, 0);
    }
}

void OnPosChanging(HWND w, LPARAM flags) {
    int index = FindShadow(w);
    if (index < 0 || !IsAcceptedWindow(w))
        return;
    if (flags & SWP_HIDEWINDOW) {
        StopFade(index);
        StopPulse(index);
        Layout(index, 0, 1, 0, 0);
    } else if (flags == (SWP_NOSIZE | SWP_NOMOVE) || flags == (SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE)) {
        Layout(index, 1, 0, 0, 0);  // only the z-order changed: take the edges along
    }
}

void OnPosChanged(HWND w, LPARAM flags) {
    int index = FindShadow(w);
    if (index >= 0) {
        if ((g_settings.sizeMoveHideShadow && g_shadows[index].inSizeMove) || IsBlockedStartMenu(w))
            return;
        // Moves that came faster than they were handled (a drag): only the last counts.
        if (IsPlainMove(flags) && LaterMoveQueued(w))
            return;
        Layout(index, (flags & SWP_SHOWWINDOW) != 0, (flags & SWP_HIDEWINDOW) != 0,
               !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE), !(flags & SWP_NOSIZE));
        if (!(flags & SWP_NOZORDER) && g_shadows[index].kind == KIND_WINDOW)
            NoteTargetRaised(index, true);
        return;
    }
    if ((flags & SWP_SHOWWINDOW) && IsWindowVisible(w) && IsAcceptedWindow(w)) {
        ShadowShownWindow(w);
    } else if (IsShadowedTaskbar(w)) {
        AllocateShadow(w, g_settings.taskbarSameActive, KIND_TASKBAR, 1);
    } else if (HookIsVisualStyleStartMenuWindow(w) && g_settings.visualStyleStartMenuShadow && g_settings.menuShadow) {
        index = AllocateShadow(w, g_settings.menuSameActive, KIND_MENU, 1);
        if (index >= 0 && IsWindowVisible(w))
            Layout(index, 1, 0, 1, 1);
    }
}

void OnActivate(HWND w, LPARAM state) {
    int index = FindShadow(w);
    if (index >= 0) {
        if (IsShadowedMenu(w)) {
            ConfigureShadow(index, g_settings.menuSameActive, GetParent(w), 1);
        } else if (IsShadowedTaskbar(w)) {
            ConfigureShadow(index, g_settings.taskbarSameActive, GetParent(w), 1);
        } else {
            int active = g_settings.shadowSameActive ? 1 : (LOWORD(state) != WA_INACTIVE && HIWORD(state) == 0);
            ConfigureShadow(index, active, GetParent(w), 0);
            if (LOWORD(state) != WA_INACTIVE)
                NoteTargetRaised(index, false);  // its shadow falls on the windows it now covers
            if (active) {
                StartPulse(index, 0);
                if (!g_shadows[index].fading)
                    StartReactivationFade(index, 0);
            } else if (!IsPreview(w)) {
                StopPulse(index);
            }
        }
        Layout(index, 0, 0, 1, 1);
    }
    SweepShadows();
}

void OnEnterSizeMove(HWND w, LPARAM) {
    int index = FindShadow(w);
    if (!g_settings.sizeMoveHideShadow || index < 0)
        return;
    g_shadows[index].inSizeMove = 1;
    Layout(index, 0, 1, 0, 0);
}

void OnExitSizeMove(HWND w, LPARAM) {
    int index = FindShadow(w);
    if (index < 0)
        return;
    if (g_settings.sizeMoveHideShadow) {
        g_shadows[index].inSizeMove = 0;
        Layout(index, 1, 0, 1, 1);
    } else {
        Layout(index, 0, 0, 0, 0);
    }
}

void SweepShadows() {
    bool removed = false;
    for (int i = 0; i < kShadowCapacity; ++i) {
        HWND target = g_shadows[i].target;
        if (!target)
            continue;
        if (!IsWindow(target) || (g_shadows[i].kind == KIND_WINDOW && !AcceptWindow(target, 1, 0))) {
            ReleaseShadow(i);
            removed = true;
        }
    }
    if (removed)
        TrimWorkingSet();
}

void DropVanishedTargets() {
    bool removed = false, left = false;
    for (int i = 0; i < kShadowCapacity; ++i) {
        HWND target = g_shadows[i].target;
        if (!target)
            continue;
        if (IsWindow(target)) {
            left = true;
            continue;
        }
        ReleaseShadow(i);
        removed = true;
    }
    if (removed)
        TrimWorkingSet();
    if (!left && g_state.mainWindow) {
        KillTimer(g_state.mainWindow, kVanishedTargetTimer);
        g_vanishedTargetWatch = nullptr;
    }
}

void RemoveAllShadows() {
    g_state.hookMessagesEnabled = 0;
    for (int i = 0; i < kShadowCapacity; ++i) {
        if (!g_shadows[i].target || IsPreview(g_shadows[i].target))
            continue;
        StopFade(i);
        StopPulse(i);
        ReleaseShadow(i);
    }
    StopRestacking();
    g_state.hookMessagesEnabled = 1;
}

void InstallShadowHandlers() {
    HookMessageHandler* table = g_handlers.hookMessages;
    table[MSG_CREATE_WND] = OnCreateWnd;
    table[MSG_DESTROY_WND] = OnDestroyWnd;
    table[MSG_ADD_SHADOW] = OnAddShadow;
    table[MSG_ACTIVATE] = OnActivate;
    table[MSG_POS_CHANGING] = OnPosChanging;
    table[MSG_POS_CHANGED] = OnPosChanged;
    table[MSG_SIZE] = OnSize;
    table[MSG_ENTER_SIZE_MOVE] = OnEnterSizeMove;
    table[MSG_EXIT_SIZE_MOVE] = OnExitSizeMove;
    table[MSG_MENU_FADE_IN] = OnMenuFadeIn;
    table[MSG_MENU_FADE_IN_CANCEL] = OnMenuFadeInCancel;
    table[MSG_SHOW_WINDOW] = OnShowWindow;
    table[MSG_TASKBAR_FADE_IN] = OnTaskbarFadeIn;
    table[MSG_TASKBAR_FADE_OUT] = OnTaskbarFadeOut;
    g_handlers.timer = OnMainWindowTimer;
    g_handlers.removeAllShadows = RemoveAllShadows;
}
