// What the real dock program keeps over a long day of use, one kind of use at a time, with the
// display's own mouse and a Notepad of another process: Notepad minimized into the dock and
// clicked back, the Notepad item started and its program closed, and the row hovered (swept, so
// that it magnifies). Each series runs a few rounds first (pictures, menus and buffers made
// once per process settle), then prints the dock program's handles, GDI objects, threads,
// windows and memory every 10 rounds and its growth per round over the series. Before and after
// the series the dock rests 30 s with the pointer away: its CPU time and wake-ups (context
// switches of its Unix process's threads) are printed.
// Usage: dock_use_bench [rounds] [series ...] (default 50; series: minimize, launch, hover, rest;
// default all). Run with wine64 on a display.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DockDay.h"
#include "ProcessFigures.h"
#include "UnixProcessFigures.h"
#include "dock-resources/ResourceIds.h"

namespace {

using namespace tolvane::test;

constexpr int kWarmUp = 5;
constexpr DWORD kRestMilliseconds = 30000;

struct Figures {
    suite::test::ProcessFigures process;
    suite::test::UnixProcessFigures unix;
};

class DockFigures {
public:
    DockFigures(HANDLE process, const std::wstring& programPath)
        : process(process), unixFolder(suite::test::FindUnixProcess(Narrow(programPath)))
    {
        // Reading the GDI table maps it into the dock's working set once: before any series.
        suite::test::ReadProcessFigures(process);
    }

    Figures Read() const { return Figures{suite::test::ReadProcessFigures(process), suite::test::ReadUnixProcessFigures(unixFolder)}; }

    static void Print(const char* series, const char* when, const Figures& f)
    {
        const suite::test::ProcessFigures& p = f.process;
        std::printf("dock_use %-8s %-14s handles %5lu  gdi %5lu (bitmaps %4lu)  threads %3lu  windows %3lu  "
                    "private %6zu KiB  anonymous %6llu KiB\n",
                    series, when, p.handles, p.gdiObjects, p.gdiBitmaps, p.threads, p.topLevelWindows,
                    static_cast<size_t>(p.privateBytes / 1024), f.unix.anonymousKiB);
        std::fflush(stdout);
    }

    static void PrintGrowth(const char* series, int rounds, const Figures& a, const Figures& b)
    {
        const auto per = [rounds](double from, double to) { return (to - from) / rounds; };
        std::printf("dock_use %-8s per round over %d: handles %+.2f  gdi %+.2f  threads %+.2f  windows %+.2f  "
                    "private %+.1f KiB  anonymous %+.1f KiB\n",
                    series, rounds, per(a.process.handles, b.process.handles),
                    per(a.process.gdiObjects, b.process.gdiObjects), per(a.process.threads, b.process.threads),
                    per(a.process.topLevelWindows, b.process.topLevelWindows),
                    per(static_cast<double>(a.process.privateBytes / 1024), static_cast<double>(b.process.privateBytes / 1024)),
                    per(static_cast<double>(a.unix.anonymousKiB), static_cast<double>(b.unix.anonymousKiB)));
        std::fflush(stdout);
    }

    void Rest(const char* when) const
    {
        MovePointer(DockDay::Away());
        const suite::test::UnixProcessFigures before = suite::test::ReadUnixProcessFigures(unixFolder);
        Sleep(kRestMilliseconds); // the benchmark measures the rest itself; nothing is waited for
        const suite::test::UnixProcessFigures after = suite::test::ReadUnixProcessFigures(unixFolder);
        if (!before.found || !after.found) {
            std::printf("dock_use rest %-6s: the dock's Unix process is not readable here\n", when);
            return;
        }
        std::printf("dock_use rest %-6s 30 s, pointer away: cpu %5.0f ms  wake-ups %6llu (%.1f a second)\n", when,
                    after.cpuMilliseconds - before.cpuMilliseconds, after.wakeUps - before.wakeUps,
                    static_cast<double>(after.wakeUps - before.wakeUps) / (kRestMilliseconds / 1000.0));
        std::fflush(stdout);
    }

private:
    static std::string Narrow(const std::wstring& text)
    {
        std::string narrow(text.size() * 3 + 1, '\0');
        const int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, narrow.data(),
                                               static_cast<int>(narrow.size()), nullptr, nullptr);
        narrow.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
        return narrow;
    }

    HANDLE process;
    std::string unixFolder;
};

bool Wanted(const std::vector<std::string>& series, const char* name)
{
    if (series.empty())
        return true;
    for (const std::string& one : series)
        if (one == name)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    std::vector<std::string> series(argv + (argc > 2 ? 2 : argc), argv + argc);
    DockDaySession session;
    if (!session.Start())
        return 1;
    DockDay& day = *session.day;
    DockFigures figures(session.dockProgram->Process(), session.copy + L"\\Tolvane.exe");

    if (Wanted(series, "rest"))
        figures.Rest("before");
    struct Series {
        const char* name;
        std::function<bool()> round;
    } all[] = {{"minimize", [&] { return day.MinimizeAndRestore(); }},
               {"launch", [&] { return day.LaunchAndClose(); }},
               {"hover", [&] { return day.Hover(); }}};
    for (const Series& one : all) {
        if (!Wanted(series, one.name))
            continue;
        int failed = 0;
        const auto round = [&] {
            if (!one.round()) {
                ++failed;
                ShowWindow(session.notepad, SW_RESTORE);
                MovePointer(DockDay::Away());
                day.Settled();
            }
        };
        for (int i = 0; i < kWarmUp; ++i)
            round();
        const Figures first = figures.Read();
        DockFigures::Print(one.name, "after warm-up", first);
        const DWORD start = GetTickCount();
        for (int i = 1; i <= rounds; ++i) {
            round();
            if (i % 10 == 0 || i == rounds) {
                char when[32];
                std::snprintf(when, sizeof when, "after %d", i);
                DockFigures::Print(one.name, when, figures.Read());
            }
        }
        DockFigures::PrintGrowth(one.name, rounds, first, figures.Read());
        std::printf("dock_use %-8s %d rounds in %lu s, %d did not happen\n", one.name, rounds,
                    (GetTickCount() - start) / 1000, failed);
    }
    if (Wanted(series, "rest"))
        figures.Rest("after");

    PostMessageW(session.notepad, WM_CLOSE, 0, 0);
    PostMessageW(session.dock, WM_COMMAND, ID_DOCK_EXIT, 0);
    const bool ended = session.dockProgram->Ended(15000);
    session.notepadProgram->Ended(5000);
    std::printf("dock_use exit: %s\n", ended ? "ended" : "did not end");
    return 0;
}
