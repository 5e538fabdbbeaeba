// What the running Sorvel.exe keeps and spends while a person uses Notepads beside it: each
// round opens a Notepad (another program), drags it by its caption with the display's own
// mouse and closes it, so that its shadow's edge windows are made, moved and freed; a second
// series switches the effects off and on (the tray menu's command) with three Notepads shown.
// Its handles, GDI objects, threads, windows and memory are printed every 10 rounds and its
// growth per round over each series; then its CPU time and wake-ups (context switches of its
// Unix process's threads) over 30 s at rest without and with three shadows, and over 10 s of
// a Notepad dragged about by its caption.
// Usage: shadow_notepad_benchmark [rounds] [program folder] (default 50 and the build's own
// Sorvel folder). Run with wine64 on a display.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NotepadDriving.h"
#include "ProcessFigures.h"
#include "ResourceIds.h"
#include "State.h"
#include "TestSupport.h"
#include "UnixProcessFigures.h"

namespace {

constexpr int kWarmUp = 5;

using shadow_bench::DragByCaption;
using shadow_bench::Notepad;
using shadow_bench::Xdotool;

struct Figures {
    suite::test::ProcessFigures process;
    suite::test::UnixProcessFigures unix;
};

class SorvelFigures {
public:
    SorvelFigures(HANDLE process, const std::string& program)
        : process(process), unixFolder(suite::test::FindUnixProcess(program)) {
        // Reading the GDI table maps it into Sorvel's working set once: before any series.
        suite::test::ReadProcessFigures(process);
    }
    Figures Read() const {
        return Figures{suite::test::ReadProcessFigures(process), suite::test::ReadUnixProcessFigures(unixFolder)};
    }
    static void Print(const char* series, const char* when, const Figures& f) {
        const suite::test::ProcessFigures& p = f.process;
        printf("shadow_notepad %-8s %-14s handles %5lu  gdi %5lu (bitmaps %4lu)  threads %3lu  windows %4lu  "
               "private %6zu KiB  anonymous %6llu KiB\n",
               series, when, p.handles, p.gdiObjects, p.gdiBitmaps, p.threads, p.topLevelWindows,
               static_cast<size_t>(p.privateBytes / 1024), f.unix.anonymousKiB);
        fflush(stdout);
    }
    static void PrintGrowth(const char* series, int rounds, const Figures& a, const Figures& b) {
        const auto per = [rounds](double from, double to) { return (to - from) / rounds; };
        printf("shadow_notepad %-8s per round over %d: handles %+.2f  gdi %+.2f  threads %+.2f  windows %+.2f  "
               "private %+.1f KiB  anonymous %+.1f KiB\n",
               series, rounds, per(a.process.handles, b.process.handles),
               per(a.process.gdiObjects, b.process.gdiObjects), per(a.process.threads, b.process.threads),
               per(a.process.topLevelWindows, b.process.topLevelWindows),
               per(static_cast<double>(a.process.privateBytes / 1024), static_cast<double>(b.process.privateBytes / 1024)),
               per(static_cast<double>(a.unix.anonymousKiB), static_cast<double>(b.unix.anonymousKiB)));
        fflush(stdout);
    }
    // CPU time and wake-ups while `during` runs.
    template <typename During>
    void Spent(const char* what, double seconds, During during) const {
        const suite::test::UnixProcessFigures before = suite::test::ReadUnixProcessFigures(unixFolder);
        during();
        const suite::test::UnixProcessFigures after = suite::test::ReadUnixProcessFigures(unixFolder);
        if (!before.found || !after.found) {
            printf("shadow_notepad %-26s: Sorvel's Unix process is not readable here\n", what);
            return;
        }
        printf("shadow_notepad %-26s %4.0f s: cpu %5.0f ms (%.2f%%)  wake-ups %6llu (%.1f a second)\n", what, seconds,
               after.cpuMilliseconds - before.cpuMilliseconds,
               (after.cpuMilliseconds - before.cpuMilliseconds) / (seconds * 10.0), after.wakeUps - before.wakeUps,
               static_cast<double>(after.wakeUps - before.wakeUps) / seconds);
        fflush(stdout);
    }

private:
    HANDLE process;
    std::string unixFolder;
};

template <typename Round>
void RunSeries(const char* name, int rounds, const SorvelFigures& figures, Round round) {
    int failed = 0;
    const auto one = [&] { failed += round() ? 0 : 1; };
    for (int i = 0; i < kWarmUp; ++i)
        one();
    const Figures first = figures.Read();
    SorvelFigures::Print(name, "after warm-up", first);
    for (int i = 1; i <= rounds; ++i) {
        one();
        if (i % 10 == 0 || i == rounds) {
            char when[32];
            snprintf(when, sizeof when, "after %d", i);
            SorvelFigures::Print(name, when, figures.Read());
        }
    }
    SorvelFigures::PrintGrowth(name, rounds, first, figures.Read());
    printf("shadow_notepad %-8s %d of %d rounds did not happen\n", name, failed, rounds + kWarmUp);
    fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? atoi(argv[1]) : 50;
    const std::string out = argc > 2 ? argv[2] : WindowsPath(SORVEL_OUT_DIR);
    if (!shadow_bench::XdotoolInstalled()) {
        printf("shadow_notepad: xdotool is not installed\n");
        return 1;
    }
    TempFolder folder("notepad-benchmark");
    if (!shadow_bench::CopySorvel(out, folder)) {
        printf("shadow_notepad: the program files are missing in %s\n", out.c_str());
        return 1;
    }
    if (FindRunningSorvel()) {
        printf("shadow_notepad: another Sorvel runs already\n");
        return 1;
    }
    Xdotool("mousemove 1000 900");
    suite::test::StartedProgram sorvel(Widen(folder.File("Sorvel.exe")), Widen(folder.Path()));
    HWND main = nullptr;
    if (!WaitFor([&] { return (main = FindRunningSorvel()) != nullptr; }, 20000)) {
        printf("shadow_notepad: Sorvel's window did not appear\n");
        return 1;
    }
    PumpMessagesFor(1000);
    const int restEdges = EdgeWindowCount(), restVisible = VisibleEdgeWindowCount();
    SorvelFigures figures(sorvel.Process(), folder.File("Sorvel.exe"));

    RunSeries("notepads", rounds, figures, [&] {
        Notepad notepad(200, 150);
        const bool shown = notepad.window && WaitFor([&] { return VisibleEdgeWindowCount() == restVisible + 4; }, 5000);
        const bool dragged = shown && DragByCaption(notepad.window, 15, 10, 6, 0.03);
        const bool closed = notepad.Close();
        return dragged && closed && WaitFor([&] { return EdgeWindowCount() == restEdges; }, 5000);
    });

    std::vector<std::unique_ptr<Notepad>> three;
    for (int i = 0; i < 3; ++i)
        three.push_back(std::make_unique<Notepad>(80 + i * 250, 80 + i * 150));
    WaitFor([&] { return VisibleEdgeWindowCount() == restVisible + 12; }, 8000);
    RunSeries("effects", rounds, figures, [&] {
        PostMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
        const bool off = WaitFor([&] { return EdgeWindowCount() == 0; }, 5000);
        PostMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
        return off && WaitFor([&] { return VisibleEdgeWindowCount() >= restVisible + 12; }, 5000);
    });

    Xdotool("mousemove 1000 900");
    PumpMessagesFor(2000);
    figures.Spent("at rest, three shadows", 30, [] { Sleep(30000); });
    // The front Notepad dragged to and fro by its caption, 10 s with the mouse held.
    figures.Spent("a Notepad dragged", 10, [&] {
        HWND front = three.back()->window;
        for (int i = 0; i < 5; ++i) {
            DragByCaption(front, 8, 4, 25, 0.02);
            DragByCaption(front, -8, -4, 25, 0.02);
        }
    });
    for (auto& notepad : three)
        notepad->Close();
    WaitFor([&] { return EdgeWindowCount() == restEdges; }, 5000);
    Xdotool("mousemove 1000 900");
    PumpMessagesFor(2000);
    figures.Spent("at rest, no window", 30, [] { Sleep(30000); });
    SorvelFigures::Print("end", "", figures.Read());

    PostMessageA(main, WM_CLOSE, 0, 0);
    printf("shadow_notepad exit: %s\n", sorvel.Ended(10000) ? "ended" : "did not end");
    return 0;
}
