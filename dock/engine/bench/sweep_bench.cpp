// Where the dock's time goes, with its shipped items and theme, in a real dock window with its
// real caption window:
// - one pointer move over the magnified row (the mouse message with its synchronous tick, as a
//   pointer sweeping the row sends them), split into composing the frame, uploading it
//   (UpdateLayeredWindowIndirect), placing the caption, the cursor message and the rest
//   (layout, tick, messages); four ways side by side: the whole frame or only its changed part
//   uploaded, each caption drawn whenever it changes or shown from the kept pictures;
// - at rest: one mouse poll (timer 32, 50 a second) with the pointer away from the dock and one
//   running-program scan (timer 33, once a second) over the processes that run.
// Microseconds a move: the CPU time of the sweep's thread (steadier where other programs share
// the machine) and the wall time of each step. Run with wine64 on a display.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>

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

// The caption window, timed; it draws each new caption anew as the label did before it kept
// its pictures, or (as it does) shows the kept picture.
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
    bool Place(bool changed, const RECT& screenRect) override
    {
        const auto start = Clock::now();
        bool result = true;
        if (keptPictures) {
            result = ZTDockWndText::Place(changed, screenRect);
        } else if (changed) {
            DrawLayered(screenRect, [this](Gdiplus::Graphics& graphics, int, int) { Draw(graphics); });
        } else if (!EqualRect(&screenRect, &lastRect)) {
            UpdateLayered(nullptr, screenRect);
        }
        lastRect = screenRect;
        const double spent = MicrosSince(start);
        if (changed)
            ++draws, drawMicros += spent;
        else
            ++places, placeMicros += spent;
        return result;
    }
    void Reset() { micros = drawMicros = placeMicros = 0, draws = places = 0; }
    bool keptPictures = true;
    RECT lastRect{};
    double micros = 0;
    double drawMicros = 0;  // Place with a new caption
    double placeMicros = 0; // Place with the same caption
    int draws = 0;
    int places = 0;
};

enum class Upload { Whole, ChangedPart };

// Paints as the dock window does, timing the composition and the upload apart; the upload
// hands over the whole frame, or (as Paint does) only what changed.
class SweepDock : public ZTDockWnd {
public:
    using ZTDockWnd::ZTDockWnd;
    tolvane::ZTDockLabel* CreateLabel() override { return caption = new TimedCaption(this); }
    bool Paint(const RECT* dockRect) override
    {
        if (!dockRect || !IsWindow())
            return true;
        auto start = Clock::now();
        const int width = dockRect->right - dockRect->left;
        const int height = dockRect->bottom - dockRect->top;
        const tolvane::FrameSurface* frame = RenderFrame(width, height);
        composeMicros += MicrosSince(start);
        start = Clock::now();
        if (frame && upload == Upload::Whole) {
            UpdateLayeredPart(frame->Dc(), *dockRect, nullptr);
        } else if (frame) {
            const RECT changed = Changed();
            changedShare += static_cast<double>((changed.right - changed.left) * (changed.bottom - changed.top)) /
                            (static_cast<double>(width) * height);
            ShowFrame(*frame, *dockRect);
        }
        uploadMicros += MicrosSince(start);
        ++frames;
        return true;
    }
    void Reset() { composeMicros = uploadMicros = changedShare = 0, frames = 0, caption->Reset(); }
    TimedCaption* caption = nullptr;
    Upload upload = Upload::ChangedPart;
    double composeMicros = 0;
    double uploadMicros = 0;
    double changedShare = 0; // sum over the frames of the changed part's share of the frame
    int frames = 0;
};

constexpr int kMoves = 200;

struct Configuration {
    const char* name;
    Upload upload;
    bool keptCaptions;
};

// What one sweep cost, per move.
struct SweepFigures {
    double cpu = 0, wall = 0, compose = 0, upload = 0, caption = 0, rest = 0, cursor = 0;
    double changedShare = 0, drawEach = 0, placeEach = 0, measuring = 0;
    int frames = 0, draws = 0, places = 0;
};

// Sweeps the pointer back and forth over the middle half of the row.
SweepFigures Sweep(SweepDock& dock, POINT& pointer, const RECT& rect, const Configuration& configuration)
{
    dock.upload = configuration.upload;
    dock.caption->keptPictures = configuration.keptCaptions;
    const int from = rect.left + (rect.right - rect.left) / 4;
    const int to = rect.right - (rect.right - rect.left) / 4;
    dock.Reset();
    double cursorMicros = 0, total = 0;
    const double cpu = ThreadCpuMillis();
    int x = from, step = 4;
    for (int i = 0; i < kMoves; ++i) {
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
    const TimedCaption& caption = *dock.caption;
    SweepFigures f;
    f.cpu = (ThreadCpuMillis() - cpu) * 1000 / kMoves;
    f.wall = total / kMoves;
    f.compose = dock.composeMicros / kMoves;
    f.upload = dock.uploadMicros / kMoves;
    f.caption = caption.micros / kMoves;
    f.rest = (total - dock.composeMicros - dock.uploadMicros - caption.micros) / kMoves;
    f.cursor = cursorMicros / kMoves;
    f.frames = dock.frames;
    f.changedShare = dock.frames ? 100 * dock.changedShare / dock.frames : 0;
    f.draws = caption.draws;
    f.places = caption.places;
    f.drawEach = caption.draws ? caption.drawMicros / caption.draws : 0;
    f.placeEach = caption.places ? caption.placeMicros / caption.places : 0;
    f.measuring = (caption.micros - caption.drawMicros - caption.placeMicros) / kMoves;
    return f;
}

void Print(const Configuration& configuration, const SweepFigures& f)
{
    std::printf("  %s:\n", configuration.name);
    std::printf("    CPU %6.0f us a move; wall %6.0f us = compose %5.0f + upload %5.0f + caption %5.0f"
                " + layout, tick, messages %5.0f; cursor message %4.0f\n",
                f.cpu, f.wall, f.compose, f.upload, f.caption, f.rest, f.cursor);
    std::printf("    %d frames", f.frames);
    if (configuration.upload == Upload::ChangedPart)
        std::printf(", the changed part %.0f %% of the frame on average", f.changedShare);
    std::printf("; caption drawn anew %d times (%.0f us each), moved or left %d times (%.0f us each),"
                " measuring and the rest %.0f us a move\n",
                f.draws, f.drawEach, f.places, f.placeEach, f.measuring);
}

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

    // Each way of showing the frames swept in turn, several rounds: the round of least CPU
    // is the one least disturbed by the other programs of the machine.
    const Configuration configurations[] = {
        {"whole frame uploaded, caption drawn at each change (before)", Upload::Whole, false},
        {"changed part uploaded, caption drawn at each change", Upload::ChangedPart, false},
        {"whole frame uploaded, kept captions", Upload::Whole, true},
        {"changed part uploaded, kept captions (the dock)", Upload::ChangedPart, true},
    };
    constexpr int kRounds = 8;
    SweepFigures best[std::size(configurations)];
    for (int round = 0; round < kRounds; ++round) {
        for (size_t c = 0; c < std::size(configurations); ++c) {
            const SweepFigures f = Sweep(dock, pointer, rect, configurations[c]);
            if (round == 0 || f.cpu < best[c].cpu)
                best[c] = f;
        }
    }
    std::printf("sweep_bench: %d items, dock window %ld x %ld; one pointer move over the magnified row "
                "(%d moves, least CPU of %d rounds):\n",
                dock.count, rect.right - rect.left, rect.bottom - rect.top, kMoves, kRounds);
    for (size_t c = 0; c < std::size(configurations); ++c)
        Print(configurations[c], best[c]);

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
