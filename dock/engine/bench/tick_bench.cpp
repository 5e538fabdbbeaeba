// Prints figures for the dock window's tick with 10, 30 and 60 items: the ticks of a full
// magnify-in and magnify-out, the mean and worst microseconds per tick split into the model
// step and the render (the frame composed into the dock's surface; the layered-window update is
// left out: under Wine it costs about ten times what it does on Windows), and the cost of an
// idle tick.
// Run with wine64 on a display.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "BenchRuntime.h"
#include "brindle/BrindleMessages.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ZTDockOptions.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Renders into a fresh memory bitmap instead of the layered window, timing each render.
class BenchDock : public ZTDockWnd {
public:
    using ZTDockWnd::ZTDockWnd;

    bool Paint(const RECT* dockRect) override
    {
        if (!dockRect || !IsWindow())
            return true;
        const auto start = Clock::now();
        RenderFrame(dockRect->right - dockRect->left, dockRect->bottom - dockRect->top);
        renderMicros += MicrosBetween(start, Clock::now());
        return true;
    }

    double renderMicros = 0;
};

struct Figures {
    int ticks = 0;
    double meanModel = 0, worstModel = 0, meanRender = 0, worstRender = 0;
};

// Ticks until the state bits clear, timing each tick.
Figures Run(BenchDock& dock, DWORD bits)
{
    Figures figures;
    double totalModel = 0, totalRender = 0;
    while ((dock.state & bits) != 0 && figures.ticks < 10000) {
        dock.renderMicros = 0;
        const auto start = Clock::now();
        dock.SendMessage(WM_ZTDOCK_TICK, 0, 0);
        const double whole = MicrosBetween(start, Clock::now());
        const double model = whole - dock.renderMicros;
        totalModel += model;
        totalRender += dock.renderMicros;
        figures.worstModel = std::max(figures.worstModel, model);
        figures.worstRender = std::max(figures.worstRender, dock.renderMicros);
        ++figures.ticks;
    }
    if (figures.ticks > 0) {
        figures.meanModel = totalModel / figures.ticks;
        figures.meanRender = totalRender / figures.ticks;
    }
    return figures;
}

void Print(int items, const char* what, const Figures& f)
{
    std::printf("%5d  %-12s %5d  %10.1f %10.1f %10.1f %10.1f\n", items, what, f.ticks, f.meanModel, f.worstModel,
                f.meanRender, f.worstRender);
}

void Bench(int itemCount)
{
    ZTDockOptions options;
    options.appFolder = DOCK_FOLDER;
    options.Load();
    options.useMinMaxEffect = false;
    options.saveOnChange = false;
    options.magnification = true;
    BenchDock dock(&options, nullptr);
    dock.screenSource = [] { return RECT{0, 0, 1280, 1024}; };
    while (dock.count > 0)
        dock.RemoveItem(0);
    for (int i = 0; i < itemCount; ++i) {
        auto* item = new ZTDockItem(&dock);
        auto* picture = new Gdiplus::Bitmap(128, 128, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics graphics(picture);
            Gdiplus::SolidBrush brush(Gdiplus::Color(220, static_cast<BYTE>(i * 37), 120, 200));
            graphics.FillEllipse(&brush, 8, 8, 112, 112);
        }
        item->SetImage(picture);
        dock.InsertItem(item, dock.count);
    }
    dock.FullLayout(false);
    if (!dock.Init()) {
        std::printf("%5d  the dock window could not be created\n", itemCount);
        return;
    }
    dock.KillTimer(ZTDockWnd::kMousePollTimer);
    dock.KillTimer(ZTDockWnd::kRunningScanTimer);
    Run(dock, 0xFFFFFFFF); // slide in first

    // The pointer rests over the middle of the row.
    RECT rect;
    dock.GetDockRect(&rect);
    const POINT middle{(rect.left + rect.right) / 2, rect.bottom - 10};
    dock.pointerSource = [middle] { return middle; };
    dock.SetHoverState(1);
    dock.SetState(tolvane::StateMagnifyIn);
    Print(itemCount, "magnify-in", Run(dock, tolvane::StateMagnifyIn));
    dock.StopMagnify();
    Print(itemCount, "magnify-out", Run(dock, tolvane::StateMagnifyOut));

    const int idleTicks = 2000;
    const auto start = Clock::now();
    for (int i = 0; i < idleTicks; ++i)
        dock.SendMessage(WM_ZTDOCK_TICK, 0, 0);
    std::printf("%5d  %-12s %5d  %10.2f\n", itemCount, "idle", idleTicks, MicrosBetween(start, Clock::now()) / idleTicks);
}

} // namespace

int main()
{
    BenchRuntime runtime;
    std::printf("items  animation    ticks  model mean model worst render mean render worst  (microseconds)\n");
    for (int items : {10, 30, 60})
        Bench(items);
    return 0;
}
