// Where the dock's time goes, with its shipped items and theme, in a real dock window with its
// real caption window:
// - one pointer move over the magnified row (the mouse message with its synchronous tick, as a
//   pointer sweeping the row sends them), split into composing the frame, uploading it
//   (UpdateLayeredWindow), placing the caption, the cursor message and the rest (layout, tick,
//   messages);
// - at rest: one mouse poll (timer 32, 50 a second) with the pointer away from the dock and one
//   running-program scan (timer 33, once a second) over the processes that run.
// Microseconds of wall time, means over many repetitions. Run with wine64 on a display.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "BenchRuntime.h"
#include "engine/ZTDockWnd.h"
#include "engine/ZTDockWndText.h"
#include "foundation/ZTDockOptions.h"

// Last: its SubclassWindow macro would rename the kit's member.
#include <windowsx.h>

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Milliseconds of CPU this thread has used (user and kernel).
double ThreadCpuMillis()
{
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    auto millis = [](FILETIME t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return millis(kernel) + millis(user);
}

class TimedCaption : public ZTDockWndText {
public:
    using ZTDockWndText::ZTDockWndText;
    bool ShowFor(ZTDockItem* target, bool useCurrentRect, bool onlyIfVisible) override
    {
        const auto start = Clock::now();
        const bool result = ZTDockWndText::ShowFor(target, useCurrentRect, onlyIfVisible);
        micros += MicrosSince(start);
        return result;
    }
    double micros = 0;
};

// Paints as the dock window does, timing the composition and the upload apart.
class SweepDock : public ZTDockWnd {
public:
    using ZTDockWnd::ZTDockWnd;
    tolvane::ZTDockLabel* CreateLabel() override { return caption = new TimedCaption(this); }
    bool Paint(const RECT* dockRect) override
    {
        if (!dockRect || !IsWindow())
            return true;
        auto start = Clock::now();
        const tolvane::FrameSurface* frame =
            RenderFrame(dockRect->right - dockRect->left, dockRect->bottom - dockRect->top);
        composeMicros += MicrosSince(start);
        start = Clock::now();
        if (frame)
            UpdateLayeredPart(frame->Dc(), *dockRect, nullptr);
        uploadMicros += MicrosSince(start);
        ++frames;
        return true;
    }
    TimedCaption* caption = nullptr;
    double composeMicros = 0;
    double uploadMicros = 0;
    int frames = 0;
};

} // namespace

int main()
{
    BenchRuntime runtime;
    ZTDockOptions options;
    options.appFolder = DOCK_FOLDER;
    if (!options.Load()) {
        std::printf("sweep_bench: could not load the dock's data\n");
        return 1;
    }
    options.useMinMaxEffect = false;
    options.saveOnChange = false;
    SweepDock dock(&options, nullptr);
    if (!dock.Init()) {
        std::printf("sweep_bench: the dock window was not created\n");
        return 1;
    }
    dock.KillTimer(ZTDockWnd::kMousePollTimer);
    dock.KillTimer(ZTDockWnd::kRunningScanTimer);
    for (int i = 0; i < 2000 && dock.state != 0; ++i)
        dock.SendMessage(WM_ZTDOCK_TICK, 0, 0); // the slide-in

    RECT rect;
    dock.GetDockRect(&rect);
    POINT pointer{(rect.left + rect.right) / 2, rect.bottom - 20};
    dock.pointerSource = [&pointer] { return pointer; };
    dock.messagePosSource = [&pointer] { return pointer; };
    dock.windowFromPointSource = [&dock](POINT) { return dock.m_hWnd; };
    auto moveTo = [&](int x) {
        pointer.x = x;
        POINT client = pointer;
        ScreenToClient(dock.m_hWnd, &client);
        dock.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(dock.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        dock.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    };
    // Into the dock and fully magnified.
    moveTo(pointer.x);
    for (int i = 0; i < 2000 && dock.state != 0; ++i)
        dock.SendMessage(WM_ZTDOCK_TICK, 0, 0);

    const int from = rect.left + (rect.right - rect.left) / 4;
    const int to = rect.right - (rect.right - rect.left) / 4;
    const int moves = 400;
    dock.composeMicros = dock.uploadMicros = 0;
    dock.frames = 0;
    dock.caption->micros = 0;
    double cursorMicros = 0, total = 0;
    int x = from, step = 4;
    for (int i = 0; i < moves; ++i) {
        x += step;
        if (x >= to || x <= from)
            step = -step;
        pointer.x = x;
        POINT client = pointer;
        ScreenToClient(dock.m_hWnd, &client);
        auto start = Clock::now();
        dock.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(dock.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        cursorMicros += MicrosSince(start);
        start = Clock::now();
        dock.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
        total += MicrosSince(start);
    }
    const double rest = total - dock.composeMicros - dock.uploadMicros - dock.caption->micros;
    std::printf("sweep_bench: %d items, dock window %ld x %ld; one pointer move over the magnified row "
                "(%d moves, %d frames):\n",
                dock.count, rect.right - rect.left, rect.bottom - rect.top, moves, dock.frames);
    std::printf("  whole move %8.0f us = compose %6.0f + upload %6.0f + caption %6.0f + layout, tick, messages %6.0f;"
                " cursor message %5.0f\n",
                total / moves, dock.composeMicros / moves,
                dock.uploadMicros / moves, dock.caption->micros / moves, rest / moves, cursorMicros / moves);

    // At rest: the pointer far away, the magnification run out.
    pointer = POINT{rect.left, 100};
    dock.SendMessage(WM_TIMER, ZTDockWnd::kMousePollTimer, 0);
    for (int i = 0; i < 2000 && dock.state != 0; ++i)
        dock.SendMessage(WM_ZTDOCK_TICK, 0, 0);
    const int polls = 2000;
    auto start = Clock::now();
    double cpu = ThreadCpuMillis();
    for (int i = 0; i < polls; ++i)
        dock.SendMessage(WM_TIMER, ZTDockWnd::kMousePollTimer, 0);
    const double poll = MicrosSince(start) / polls;
    const double pollCpu = (ThreadCpuMillis() - cpu) * 1000 / polls;
    const int scans = 20;
    start = Clock::now();
    cpu = ThreadCpuMillis();
    for (int i = 0; i < scans; ++i)
        dock.SendMessage(WM_TIMER, ZTDockWnd::kRunningScanTimer, 0);
    const double scan = MicrosSince(start) / scans;
    const double scanCpu = (ThreadCpuMillis() - cpu) * 1000 / scans;
    std::printf("  at rest: one mouse poll %.1f us (CPU %.1f us; 50 a second: %.1f ms of CPU in 10 s), one running scan "
                "%.0f us (CPU %.0f us; once a second: %.1f ms of CPU in 10 s)\n",
                poll, pollCpu, pollCpu * 500 / 1000, scan, scanCpu, scanCpu * 10 / 1000);
    dock.DestroyWindow();
    return 0;
}
