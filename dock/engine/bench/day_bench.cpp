// A day of dock use, as a person spends it, repeated: the pointer sweeps the row (it
// magnifies), an item's context menu opens and is closed, an item is dragged to the next place
// and back, and Notepad is minimized into the dock and given back by a click on its item. Every
// step is checked as it happened (the hover read back from the dock window, the menu window seen
// and gone, the row's length after each drop, Notepad's window in the dock and back on the
// screen), and the dock program's handles, GDI objects, threads, windows and memory are printed
// after the first cycles and every 25 after, so that anything it keeps per use shows as growth.
// The real dock program from a copy of the program folder, the display's own mouse (xdotool).
// Usage: dock_day_bench [cycles] (default 100). Run with wine64 on a display.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "DockDay.h"
#include "DockProgramRun.h"
#include "FileBytes.h"
#include "ProcessFigures.h"
#include "ProcessWindow.h"
#include "XInput.h"
#include "dock-resources/ResourceIds.h"

namespace {

using namespace tolvane::test;

void PrintFigures(const char* when, HANDLE process)
{
    const suite::test::ProcessFigures f = suite::test::ReadProcessFigures(process);
    std::printf("dock_day %-16s handles %5lu  gdi %5lu (bitmaps %4lu)  user %4lu  threads %3lu  windows %3lu"
                "  working set %6zu KiB  private %6zu KiB\n",
                when, f.handles, f.gdiObjects, f.gdiBitmaps, f.userObjects, f.threads, f.topLevelWindows,
                static_cast<size_t>(f.workingSet / 1024), static_cast<size_t>(f.privateBytes / 1024));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 100;
    if (!HasXdotool()) {
        std::printf("dock_day: xdotool is not installed\n");
        return 1;
    }
    DockDaySession session;
    if (!session.Start())
        return 1;
    const std::wstring& copy = session.copy;
    const HWND dock = session.dock, notepad = session.notepad;
    StartedProgram& dockProgram = *session.dockProgram;
    StartedProgram& notepadProgram = *session.notepadProgram;
    DockDay& day = *session.day;

    struct Step {
        const char* name;
        std::function<bool()> run;
        int failed;
    } steps[] = {{"hover", [&] { return day.Hover(); }, 0},
                 {"menu", [&] { return day.Menu(); }, 0},
                 {"drag", [&] { return day.Drag(); }, 0},
                 {"minimize-restore", [&] { return day.MinimizeAndRestore(); }, 0}};
    const auto cycle = [&] {
        for (Step& step : steps)
            if (!step.run()) {
                ++step.failed;
                std::printf("dock_day: a %s step did not happen\n", step.name);
                // The next step starts from a Notepad on the screen and the pointer away.
                ShowWindow(notepad, SW_RESTORE);
                MovePointer(DockDay::Away());
                day.Settled();
            }
    };

    const DWORD start = GetTickCount();
    for (int i = 0; i < 5; ++i) // buffers, pictures and the menu's resources settle once
        cycle();
    PrintFigures("after 5 cycles", dockProgram.Process());
    for (int i = 1; i <= cycles; ++i) {
        cycle();
        if (i % 25 == 0 || i == cycles) {
            char when[32];
            std::snprintf(when, sizeof when, "after %d more", i);
            PrintFigures(when, dockProgram.Process());
        }
    }
    std::printf("dock_day %d cycles in %lu s;", cycles + 5, (GetTickCount() - start) / 1000);
    for (const Step& step : steps)
        std::printf(" %s failed %d", step.name, step.failed);
    std::printf("\n");

    PostMessageW(notepad, WM_CLOSE, 0, 0);
    PostMessageW(dock, WM_COMMAND, ID_DOCK_EXIT, 0);
    const bool ended = dockProgram.Ended(15000);
    notepadProgram.Ended(5000);
    // What the dock saved on exit: the three shortcuts in their first order, nothing more.
    const std::wstring saved = suite::test::FromUtf16Le(suite::test::ReadBytes(copy + L"\\itemlist.conf"));
    const size_t registry = saved.find(L"name = Registry"), console = saved.find(L"name = Console"),
                 notepadItem = saved.find(L"name = Notepad");
    int sections = 0;
    for (size_t at = saved.find(L"[ZTDockItem]"); at != std::wstring::npos; at = saved.find(L"[ZTDockItem]", at + 1))
        ++sections;
    const bool kept = sections == kShortcuts && registry < console && console < notepadItem &&
                      notepadItem != std::wstring::npos;
    std::printf("dock_day exit: %s; items saved: %d, %s\n", ended ? "ended" : "did not end", sections,
                kept ? "as at the start" : "NOT as at the start");
    return 0;
}
