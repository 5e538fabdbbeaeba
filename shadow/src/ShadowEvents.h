// Shadow event handling: what each hook message does to the shadow records, the sweep
// of dead or no longer accepted records, the removal of all shadows and the mover that
// pushes windows off a topmost taskbar.
#pragma once
#include <windows.h>

void OnCreateWnd(HWND w, LPARAM);
void OnDestroyWnd(HWND w, LPARAM);
void OnAddShadow(HWND w, LPARAM);
void OnShowWindow(HWND w, LPARAM shown);
void OnSize(HWND w, LPARAM type);
void OnPosChanging(HWND w, LPARAM flags);
void OnPosChanged(HWND w, LPARAM flags);
void OnActivate(HWND w, LPARAM state);
void OnEnterSizeMove(HWND w, LPARAM);
void OnExitSizeMove(HWND w, LPARAM);

void SweepShadows();
// Releases the records whose target is no longer a window; the look that runs it
// (kVanishedTargetTimer, started when shadows are shown) ends once no record is left.
void DropVanishedTargets();
void RemoveAllShadows();
bool IsTaskbarWindow(HWND w);
int GetTaskbarEdge(RECT* out);
void MoveOffTaskbar(HWND w);

// The terms the handlers decide by.
bool IsAcceptedWindow(HWND w);
bool IsShadowedMenu(HWND w);
bool IsBlockedStartMenu(HWND w);
bool IsShadowedTaskbar(HWND w);
bool OverlapRuleHolds(bool shownOrVisible);

// Pure geometry: the taskbar's edge from its rectangle (1 left, 2 top, 3 right,
// 4 bottom), and where a window overlapping it goes (false: it stays).
int TaskbarEdgeOf(const RECT& taskbar);
bool MoveOffTaskbarPosition(const RECT& window, const RECT& taskbar, int edge, POINT* position);

// Releases a record: both timers killed, edges destroyed, record cleared.
void ReleaseShadow(int index);

// Puts the handlers above, the fades and the timer ticks into the main window's table.
void InstallShadowHandlers();
