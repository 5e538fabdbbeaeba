// The window filter: which top-level windows get a window shadow. The decision is a
// pure function of what is known about a window; `AcceptWindow` gathers that for a
// real window, reading its program path only when a list entry's class matches.
#pragma once
#include <windows.h>

#include <functional>

#include "State.h"

struct WindowFacts {
    bool marked;
    const char* className;
    LONG_PTR style;
    bool visible;
    // Answers the program path (empty when unknown); called at most when a list entry
    // names the window's class.
    std::function<const char*()> programPath;
};

bool DecideWindow(const WindowFacts& facts, const ShadowSettings& settings, int acceptInvisible, int skipLists);
bool AcceptWindow(HWND window, int acceptInvisible, int skipLists);
// Full path of the first module of the window's process.
bool GetWindowProgramPath(HWND window, char* buffer, int size);
// The comparison of program paths in the lists and on the exclusions page.
bool SameProgram(const char* a, const char* b);
