// A dock of three shortcuts (Registry, Console, Notepad) and a Notepad beside it, used with
// the display's own mouse as a person uses them: the row hovered, an item's menu, an item
// dragged, Notepad minimized into the dock and clicked back, the Notepad item started and its
// program closed. Each step answers whether it did what the user meant. Shared by the
// benchmarks that spend such a day again and again and print what the dock program keeps.
#pragma once

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "DockProgramRun.h"
#include "ProcessWindow.h"
#include "XInput.h"

namespace tolvane::test {

constexpr int kSmall = 48;
constexpr int kShortcuts = 3;
constexpr int kInset = 4; // the default theme's margin between the items and the screen edge

inline bool Minimized(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return IsIconic(window) && rect.left <= -32000;
}

inline bool OnScreen(HWND window)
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

    // A click on the Notepad shortcut starts a Notepad of its own; it is closed as its close
    // box closes it, and the step waits until its program has ended.
    bool LaunchAndClose()
    {
        const HWND before = notepad;
        if (!Xdotool(L"mousemove " + At(Over(kShortcuts - 1, kShortcuts)) + L" sleep 0.3 click 1"))
            return false;
        HWND started = nullptr;
        if (!WaitFor([&] { return (started = OtherNotepad(before)) != nullptr; })) {
            std::printf("dock_day: no Notepad came from a click on its item\n");
            return false;
        }
        DWORD startedId = 0;
        GetWindowThreadProcessId(started, &startedId);
        const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, startedId);
        PostMessageW(started, WM_CLOSE, 0, 0);
        const bool ended = process && WaitForSingleObject(process, 15000) == WAIT_OBJECT_0;
        if (process)
            CloseHandle(process);
        return ended && MovePointer(Away()) && Settled();
    }

    static POINT Away() { return POINT{640, 200}; }

private:
    // A visible Notepad window other than the one the day started with.
    static HWND OtherNotepad(HWND known)
    {
        for (HWND w = FindWindowExW(nullptr, nullptr, L"Notepad", nullptr); w;
             w = FindWindowExW(nullptr, w, L"Notepad", nullptr))
            if (w != known && IsWindowVisible(w))
                return w;
        return nullptr;
    }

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

// The dock from a copy of the program folder with the day's options and three shortcuts, at
// rest, and a Notepad beside it; Start says on the output what went wrong.
struct DockDaySession {
    TempFolder folder;
    std::wstring copy;
    std::unique_ptr<StartedProgram> dockProgram, notepadProgram;
    HWND dock = nullptr, notepad = nullptr;
    std::unique_ptr<DockDay> day;

    bool Start()
    {
        if (!HasXdotool()) {
            std::printf("dock_day: xdotool is not installed\n");
            return false;
        }
        copy = CopyProgramFolder(folder, [](ZTDockOptions& options) {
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
            return false;
        }
        folder.WriteText(L"Tolvane/itemlist.conf",
                         "\xEF\xBB\xBF[ZTDockItem]\ntype = shortcut\nname = Registry\nlink = %SystemRoot%\\regedit.exe\n\n"
                         "[ZTDockItem]\ntype = shortcut\nname = Console\nlink = %SystemRoot%\\system32\\cmd.exe\n\n"
                         "[ZTDockItem]\ntype = shortcut\nname = Notepad\nlink = %SystemRoot%\\notepad.exe\n\n");
        MovePointer(DockDay::Away());
        dockProgram = std::make_unique<StartedProgram>(copy + L"\\Tolvane.exe", copy);
        dock = dockProgram->Window(L"ZTDockClass");
        notepadProgram = std::make_unique<StartedProgram>(L"C:\\windows\\notepad.exe");
        notepad = notepadProgram->Window(L"Notepad");
        if (!dock || !notepad) {
            std::printf("dock_day: the dock or Notepad did not start\n");
            return false;
        }
        day = std::make_unique<DockDay>(dock, dockProgram->Id(), notepad);
        if (!day->Settled()) {
            std::printf("dock_day: the dock did not slide in\n");
            return false;
        }
        return true;
    }
};

} // namespace tolvane::test
