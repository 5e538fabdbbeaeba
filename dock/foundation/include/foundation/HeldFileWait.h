// The wait for configuration files that another program holds at the moment they are read
// (a backup or sync tool, an editor, a virus scan at log-on): such programs let go within
// moments, so the reader tries again for a short, bounded while before it gives the file up.
// One wait serves every file of a start-up, so that start-up is held up by it once at most;
// its budget runs from the first pause.
#pragma once

#include <windows.h>

class HeldFileWait {
public:
    static constexpr DWORD kBudgetMilliseconds = 3000;
    static constexpr DWORD kStepMilliseconds = 50;

    // Sleeps one step (less at the end of the budget) and answers true; answers false at
    // once when the budget is spent.
    bool operator()();

private:
    DWORD started = 0;
    bool running = false;
};
