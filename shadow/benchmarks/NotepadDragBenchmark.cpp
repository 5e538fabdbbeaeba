// What the running Sorvel.exe spends while a person drags a Notepad (another program) about
// by its caption: one long drag with the display's own mouse, about a hundred moves a second
// round a rectangle and back to the start, over a second Notepad. Prints Sorvel's CPU time
// and wake-ups (context switches of its Unix process's threads) over the drag's real
// duration, and whether the shadow lies beside each edge of the window afterwards.
// Usage: shadow_drag_benchmark [laps] [program folder] (default 3 and the build's own
// Sorvel folder). Run with wine64 inside a virtual desktop.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "NotepadDriving.h"
#include "UnixProcessFigures.h"

namespace {

using shadow_bench::Notepad;

bool IsDark(COLORREF c) { return GetRValue(c) <= 40 && GetGValue(c) <= 40 && GetBValue(c) <= 40; }

COLORREF ScreenPixel(POINT p) {
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return color;
}

// Just outside the middle of each edge of the window, where its shadow shows.
bool ShadowBesideEachEdge(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    const POINT beside[4] = {{r.left - 4, midY}, {r.right + 4, midY}, {midX, r.bottom + 4}, {midX, r.top - 4}};
    for (POINT p : beside) {
        if (!IsDark(ScreenPixel(p)))
            return false;
    }
    return true;
}

// The xdotool words of laps round a rectangle (right, down, left, up) from the press point.
std::string Laps(POINT at, int laps, int* moves) {
    static constexpr int kStep = 3, kWidth = 150, kHeight = 90;
    const int corners[4][2] = {{kWidth, 0}, {kWidth, kHeight}, {0, kHeight}, {0, 0}};
    const auto toward = [](int from, int to) { return from + std::max(-kStep, std::min(kStep, to - from)); };
    std::string words;
    int x = 0, y = 0;
    *moves = 0;
    for (int lap = 0; lap < laps; ++lap) {
        for (const auto& corner : corners) {
            while (x != corner[0] || y != corner[1]) {
                x = toward(x, corner[0]);
                y = toward(y, corner[1]);
                words += " mousemove " + std::to_string(at.x + x) + " " + std::to_string(at.y + y) + " sleep 0.01";
                ++*moves;
            }
        }
    }
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    const int laps = argc > 1 ? atoi(argv[1]) : 3;
    const std::string out = argc > 2 ? argv[2] : WindowsPath(SORVEL_OUT_DIR);
    if (!shadow_bench::XdotoolInstalled()) {
        printf("shadow_drag: xdotool is not installed\n");
        return 1;
    }
    TempFolder folder("drag-benchmark");
    if (!shadow_bench::CopySorvel(out, folder)) {
        printf("shadow_drag: the program files are missing in %s\n", out.c_str());
        return 1;
    }
    if (FindRunningSorvel()) {
        printf("shadow_drag: another Sorvel runs already\n");
        return 1;
    }
    shadow_bench::Xdotool("mousemove 1000 900");
    suite::test::StartedProgram sorvel(Widen(folder.File("Sorvel.exe")), Widen(folder.Path()));
    HWND main = nullptr;
    if (!WaitFor([&] { return (main = FindRunningSorvel()) != nullptr; }, 20000)) {
        printf("shadow_drag: Sorvel's window did not appear\n");
        return 1;
    }
    const int restVisible = VisibleEdgeWindowCount();
    Notepad back(150, 120), front(300, 250);
    if (!back.window || !front.window ||
        !WaitFor([&] { return VisibleEdgeWindowCount() >= restVisible + 8 && ShadowBesideEachEdge(front.window); },
                 8000)) {
        printf("shadow_drag: the Notepads' shadows did not appear (%d edges shown, %d at rest)\n",
               VisibleEdgeWindowCount(), restVisible);
        SaveScreenshot(RECT{0, 0, 1280, 1024}, "shadow-drag-start.bmp");
        return 1;
    }
    const std::string unixFolder = suite::test::FindUnixProcess(folder.File("Sorvel.exe"));
    for (int series = 1; series <= 3; ++series) {
        int moves = 0;
        const POINT at = shadow_bench::CaptionPoint(front.window);
        RECT start{};
        GetWindowRect(front.window, &start);
        const std::string words = shadow_bench::PressAt(at) + Laps(at, laps, &moves) + " mouseup 1";
        const suite::test::UnixProcessFigures before = suite::test::ReadUnixProcessFigures(unixFolder);
        const ULONGLONG began = GetTickCount64();
        const bool ran = shadow_bench::Xdotool(words);
        // Counted until the shadow has caught up with the window.
        RECT now{};
        const bool backAtStart = WaitFor([&] { return GetWindowRect(front.window, &now) && EqualRect(&now, &start); },
                                         2000);
        const bool shadowed = WaitFor([&] { return ShadowBesideEachEdge(front.window); }, 3000);
        const ULONGLONG ended = GetTickCount64();
        const suite::test::UnixProcessFigures after = suite::test::ReadUnixProcessFigures(unixFolder);
        if (!ran || !before.found || !after.found) {
            printf("shadow_drag: the drag did not run or Sorvel's Unix process is not readable here\n");
            return 1;
        }
        const double seconds = static_cast<double>(ended - began) / 1000.0;
        const double cpu = after.cpuMilliseconds - before.cpuMilliseconds;
        printf("shadow_drag drag %d: %d moves in %.1f s: cpu %5.0f ms (%.1f%% of a core)  wake-ups %6llu (%.0f a "
               "second, %.0f of them voluntary: %.1f a move)  window back at its start: %s (%+ld,%+ld)  shadow beside "
               "each edge after: %s\n",
               series, moves, seconds, cpu, cpu / (seconds * 10.0), after.wakeUps - before.wakeUps,
               static_cast<double>(after.wakeUps - before.wakeUps) / seconds,
               static_cast<double>(after.voluntaryWakeUps - before.voluntaryWakeUps) / seconds,
               static_cast<double>(after.voluntaryWakeUps - before.voluntaryWakeUps) / moves, backAtStart ? "yes" : "no",
               now.left - start.left, now.top - start.top,
               shadowed ? "yes" : "no");
        fflush(stdout);
    }
    front.Close();
    back.Close();
    PostMessageA(main, WM_CLOSE, 0, 0);
    printf("shadow_drag exit: %s\n", sorvel.Ended(10000) ? "ended" : "did not end");
    return 0;
}
