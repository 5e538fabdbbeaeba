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

#include "DockProgramRun.h"
#include "FileBytes.h"
#include "ProcessFigures.h"
#include "ProcessWindow.h"
#include "XInput.h"
#include "dock-resources/ResourceIds.h"

namespace {

using namespace tolvane::test;

constexpr int kSmall = 48;
constexpr int kShortcuts = 3;
constexpr int kInset = 4; // the default theme's margin between the items and the screen edge

void PrintFigures(const char* when, HANDLE process)
{
    const suite::test::ProcessFigures f = suite::test::ReadProcessFigures(process);
    std::printf("dock_day %-16s handles %5lu  gdi %5lu (bitmaps %4lu)  user %4lu  threads %3lu  windows %3lu"
                "  working set %6zu KiB  private %6zu KiB\n",
                when, f.handles, f.gdiObjects, f.gdiBitmaps, f.userObjects, f.threads, f.topLevelWindows,
                static_cast<size_t>(f.workingSet / 1024), static_cast<size_t>(f.privateBytes / 1024));
    std::fflush(stdout);
}

bool Minimized(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return IsIconic(window) && rect.left <= -32000;
}

bool OnScreen(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return !IsIconic(window) && IsWindowVisible(window) && rect.left > -1000 && rect.top > -1000;
}

class DockDay {
public:
    explicit DockDay(HWND dock, DWORD dockId, HWND notepad) : dock(dock), dockId(dockId), notepad(notepad) {}

    bool Settled() { return WaitFor([&] { return DockState(dock) == 0; }); }

    LONG Width()
    {
        RECT rect{};
        GetWindowRect(dock, &rect);
        return rect.right - rect.left;
    }

    // The middle of item i of `items` in the row at rest (the row is centred in the window,
    // which leaves the same room for the magnification at both ends).
    POINT Over(int i, int items)
    {
        RECT rect{};
        GetWindowRect(dock, &rect);
        const int centre = (rect.left + rect.right) / 2;
        return POINT{centre - items * kSmall / 2 + i * kSmall + kSmall / 2, rect.bottom - kInset - kSmall / 2};
    }

    // Each step answers whether it did what the user meant; its name is printed when not.
    bool Hover()
    {
        const POINT first = Over(0, kShortcuts), last = Over(kShortcuts - 1, kShortcuts);
        std::wstring moves = L"mousemove " + At(first);
        for (int x = first.x; x <= last.x; x += kSmall / 4)
            moves += L" sleep 0.02 mousemove " + At(POINT{x, first.y});
        return Xdotool(moves) && WaitFor([&] { return GetWindowLongPtrW(dock, GWLP_USERDATA) != 0; }, 5000) &&
               MovePointer(Away()) && WaitFor([&] { return GetWindowLongPtrW(dock, GWLP_USERDATA) == 0; }, 5000) &&
               Settled();
    }

    bool Menu()
    {
        if (!MovePointer(Over(1, kShortcuts)) || !Xdotool(L"sleep 0.2 click 3"))
            return false;
        const bool shown = WaitFor([&] { return Menu(true); }, 5000);
        // Closed as a user closes it: Esc, or a click beside it when the keys go elsewhere.
        Xdotool(L"key Escape");
        if (!WaitFor([&] { return !Menu(true); }, 1000))
            Xdotool(L"mousemove " + At(Away()) + L" click 1");
        return shown && WaitFor([&] { return !Menu(true); }, 5000) && MovePointer(Away()) && Settled();
    }

    // The first item to the second place, and back: the row keeps its length each time.
    bool Drag()
    {
        const LONG width = Width();
        return DragAlong(Over(0, kShortcuts), kSmall) && Settled() && Width() == width &&
               DragAlong(Over(1, kShortcuts), -kSmall) && Settled() && Width() == width;
    }

    bool MinimizeAndRestore()
    {
        const LONG width = Width();
        PostMessageW(notepad, WM_SYSCOMMAND, SC_MINIMIZE, 0); // what its minimize box sends
        if (!WaitFor([&] { return Minimized(notepad) && Width() > width; }) || !Settled()) {
            std::printf("dock_day: Notepad %s, the dock %ld wide against %ld\n",
                        Minimized(notepad) ? "minimized" : "not minimized", Width(), width);
            return false;
        }
        // Its item is the last of the row.
        const POINT item = Over(kShortcuts, kShortcuts + 1);
        if (!Xdotool(L"mousemove " + At(item) + L" sleep 0.3 click 1"))
            return false;
        const bool back = WaitFor([&] { return OnScreen(notepad); });
        if (!back)
            std::printf("dock_day: Notepad not given back after a click at %ld,%ld\n", item.x, item.y);
        return back && MovePointer(Away()) && WaitFor([&] { return DockState(dock) == 0 && Width() == width; });
    }

    static POINT Away() { return POINT{640, 200}; }

private:
    bool Menu(bool visible)
    {
        const HWND menu = suite::test::FindProcessWindow(dockId, L"#32768");
        return menu && (!visible || IsWindowVisible(menu));
    }

    // The dragged item's picture follows the pointer in a window of its own while the drag runs.
    bool DragShown()
    {
        const HWND picture = suite::test::FindProcessWindow(dockId, L"ZTDockDragClass");
        return picture && IsWindowVisible(picture);
    }

    bool DragAlong(POINT from, int by)
    {
        std::wstring moves = L"mousemove " + At(from) + L" sleep 0.2 mousedown 1 sleep 0.1";
        for (int step = 1; step <= 4; ++step)
            moves += L" mousemove " + At(POINT{from.x + by * step / 4, from.y}) + L" sleep 0.05";
        const bool dragged = Xdotool(moves) && WaitFor([&] { return DragShown(); }, 5000);
        return Xdotool(L"sleep 0.2 mouseup 1") && dragged && WaitFor([&] { return !DragShown(); }, 5000) &&
               MovePointer(Away());
    }

    HWND dock;
    DWORD dockId;
    HWND notepad;
};

} // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 100;
    if (!HasXdotool()) {
        std::printf("dock_day: xdotool is not installed\n");
        return 1;
    }
    TempFolder folder;
    const std::wstring copy = CopyProgramFolder(folder, [](ZTDockOptions& options) {
        KeepToTheTestsItems(options);
        options.smallSize = kSmall;
        options.magnifySize = kSmall * 2;
        options.magnification = true;
        options.itemDistance = 0;
        options.minimizeToDock = true;
        options.minimizePosition = -1; // a minimized window's item goes last
        options.useMinMaxEffect = false;
        options.saveOnExit = true;
        options.saveItems = true;
    });
    if (copy.empty()) {
        std::printf("dock_day: the program folder could not be copied\n");
        return 1;
    }
    folder.WriteText(L"Tolvane/itemlist.conf",
                     "\xEF\xBB\xBF[ZTDockItem]\ntype = shortcut\nname = Registry\nlink = %SystemRoot%\\regedit.exe\n\n"
                     "[ZTDockItem]\ntype = shortcut\nname = Console\nlink = %SystemRoot%\\system32\\cmd.exe\n\n"
                     "[ZTDockItem]\ntype = shortcut\nname = Notepad\nlink = %SystemRoot%\\notepad.exe\n\n");
    MovePointer(DockDay::Away());
    StartedProgram dockProgram(copy + L"\\Tolvane.exe", copy);
    const HWND dock = dockProgram.Window(L"ZTDockClass");
    StartedProgram notepadProgram(L"C:\\windows\\notepad.exe");
    const HWND notepad = notepadProgram.Window(L"Notepad");
    if (!dock || !notepad) {
        std::printf("dock_day: the dock or Notepad did not start\n");
        return 1;
    }
    DockDay day(dock, dockProgram.Id(), notepad);
    if (!day.Settled()) {
        std::printf("dock_day: the dock did not slide in\n");
        return 1;
    }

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
