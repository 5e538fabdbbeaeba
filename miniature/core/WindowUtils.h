// Free functions over windows, monitors and processes that the whole miniature tool
// shares: shell kinds, the monitor list, the full-screen test, window lists, executable
// names, layered opacity and forcing the foreground. All are stateless.
#pragma once

#include "WindowTypes.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// The window's title as the system keeps it, at most bufferChars - 1 characters. Reading
// it sends no message: for a window of another thread of this process, GetWindowText would
// wait until that thread answers, and the tray thread would stop while a view is busy.
std::wstring WindowTitle(HWND window, int bufferChars);

// The kind of a top-level window (see ShellKindValue). Exact, case-sensitive comparisons.
// Hands out the class name (at most 99 characters) and the title (at most 999) when asked.
int ShellKind(HWND window, std::wstring* className = nullptr, std::wstring* title = nullptr);
// The same kind from a class name and title read before.
int ShellKindOf(const std::wstring& className, const std::wstring& title);

// Every monitor with its work area, the primary one first; never empty.
std::vector<MonitorRect> GetMonitorRects();

// Test seam: replaces the system's monitor enumeration. The function fills the list and
// answers whether the enumeration succeeded; an empty function restores the system's.
using MonitorEnumerator = std::function<bool(std::vector<MonitorRect>&)>;
void SetMonitorEnumeratorForTesting(MonitorEnumerator enumerator);

// Whether the foreground window covers the first monitor. The shell's desktop windows and
// the calling process's own windows never count.
bool IsFullScreenForeground();

// Every top-level window, visible or not, in Z order (top first).
std::vector<HWND> ListTopLevelWindows();

// Top-level windows with a title, in Z order; hidden ones are skipped when visibleOnly is set.
std::vector<WindowRecord> ListTitledWindows(bool visibleOnly);

// The executable base name of a process or of the process owning a window; empty on failure.
std::wstring GetProcessExeName(DWORD processId);
std::wstring GetWindowExeName(HWND window);

// Makes the window layered with a constant opacity 0..255.
void SetWindowAlpha(HWND window, int alpha);

// Brings the window to the foreground and gives it the focus, working around the
// foreground lock by attaching to the foreground thread's input when needed.
void ForceForeground(HWND window);

// How long a window's program may take to answer before the tool leaves it alone.
constexpr UINT kAnswerMilliseconds = 250;

// Whether the window's program answers a message within the time. A program that does not
// would hold up every synchronous call on its windows (moves, raises, paint requests).
bool AnswersWithin(HWND window, UINT milliseconds = kAnswerMilliseconds);

// Raises the window to the top of the Z order and makes it the foreground window without
// waiting on its program: for a window of another thread the requests are queued to it,
// so a program that stopped answering cannot hold up the caller.
void BringToFrontWithoutWaiting(HWND window);

// False while the workstation is locked or a secure desktop is shown.
bool IsInputDesktop();

// Window classes the tool never moves or captures: shadows, tool tips, sidebars and docks.
// Exact, case-sensitive names.
const std::set<std::wstring>& IgnoredWindowClasses();

// The index of the first selected item of a list-view control, or -1.
int FirstSelectedItem(HWND listView);
