// Value types shared across the miniature tool: a monitor with its work area, a listed
// top-level window, and the shell kinds a top-level window can be sorted into.
#pragma once

#include <windows.h>

#include <string>

// One display monitor. The centre is that of the work area (integer division).
struct MonitorRect
{
    RECT work{};     // the monitor without task bars
    RECT monitor{};  // the whole monitor
    int centerX = 0;
    int centerY = 0;
};

// One top-level window as listed by ListTitledWindows; rect is in screen coordinates.
struct WindowRecord
{
    std::wstring title;
    HWND window = nullptr;
    RECT rect{};
};

// Results of ShellKind(): what part of the shell, if any, a top-level window is.
enum ShellKindValue : int
{
    kShellBar = 0,            // task bars and similar bars of other shells
    kShellProgramManager = 1, // "Progman"
    kShellOtherDesktop = 2,   // desktop windows of other shells
    kShellOrdinary = 3,       // every other window
    kShellZoneWindow = 4,     // a window titled "ZoneWindow"
};
