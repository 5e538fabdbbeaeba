// Prints what one dock frame costs: the render step of Paint (composing the frame into the
// dock's surface; no UpdateLayeredWindow) for rows of 10, 30 and 60 items with a 128 x 128
// picture at three size pairs over the shipped Default theme: at rest, fully magnified, and
// while the pointer sweeps the magnified row (every item near it changes size each frame).
// Beside each, in the same run: one plain premultiplied alpha blend of a surface of the same
// size (the floor of a full redraw), the frame's ratio to it, and what drawing the same frame
// directly with GDI+ costs. Then an idle line: a real dock with its tick thread, at rest for
// 1 s, counting ticks and repaints per second over the next 5 s (an idle dock sends and paints
// nothing). Run with wine64 from anywhere; the program folder is compiled in.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchRuntime.h"
#include "brindle/BrindleMessages.h"
#include "engine/IMagnificationAlgorithm.h"
#include "engine/PremultipliedImage.h"
#include "engine/ZTDockThread.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ParserINI.h"
#include "foundation/ZTDockOptions.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double firstMicros = 0;
    double meanMicros = 0;
    double worstMicros = 0;
};

template <class Step>
Figures Time(int frames, Step step)
{
    Figures figures;
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        step(i);
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (i == 0)
            figures.firstMicros = micros;
        total += micros;
        figures.worstMicros = std::max(figures.worstMicros, micros);
    }
    figures.meanMicros = total / frames;
    return figures;
}

// One plain premultiplied alpha blend of a width x height picture over a surface of the same
// size, every pixel half transparent (each one is blended, none copied or skipped).
double ReferenceBlend(int width, int height)
{
    tolvane::PremultipliedImage picture(width, height), surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            picture.Row(y)[x] = 0x80402010u + static_cast<uint32_t>(x & 15);
            surface.Row(y)[x] = 0xC0604020u;
        }
    const tolvane::PixelTarget target = surface.AsTarget();
    double total = 0;
    for (int round = 0; round < 5; ++round)
        total += Time(20, [&](int) { picture.BlendOnto(target, 0, 0); }).meanMicros;
    return total / 5;
}

// An item list of `count` shortcuts that all show the shipped 128 x 128 default picture.
std::wstring WriteItemList(int count)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"frame_bench_items.conf";
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += L"[ZTDockItem]\ntype = shortcut\nname = Item " + std::to_wstring(i) +
                L"\nlink = C:\\windows\\notepad.exe\nicon = icons/default.png\nshow = normal\n\n";
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (out) {
        fwrite("\xFF\xFE", 1, 2, out);
        fwrite(text.data(), sizeof(wchar_t), text.size(), out);
        fclose(out);
    }
    return path;
}

bool UseItems(ZTDockOptions& options, int count)
{
    ZParserINI parser(false);
    if (!parser.Parse(WriteItemList(count).c_str(), true, true))
        return false;
    ZParserINI::DeleteSections(options.GetItemSections());
    parser.GetSections(options.GetItemSections());
    return true;
}

// Drawing the frame directly with GDI+ into a new DIB (what every frame cost before the
// painter kept its pictures).
void DrawDirectly(ZTDockWnd& dock, int width, int height)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP surface =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memoryDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memoryDc, surface);
    {
        Gdiplus::Graphics graphics(memoryDc);
        dock.Render(graphics, width, height);
    }
    SelectObject(memoryDc, old);
    DeleteObject(surface);
    DeleteDC(memoryDc);
}

void PrintLine(int count, int small, int magnify, const char* layout, int width, int height, double reference,
               const Figures& frame, const Figures& direct)
{
    std::printf("%5d %5d/%-4d %-9s %5d x %-4d %7.0f %7.0f %7.0f %7.0f %7.1f %9.0f\n", count, small, magnify, layout,
                width, height, reference, frame.firstMicros, frame.meanMicros, frame.worstMicros,
                frame.meanMicros / reference, direct.meanMicros);
}

void RenderCase(int count, int small, int magnify)
{
    ZTDockOptions options;
    options.appFolder = DOCK_FOLDER;
    if (!options.Load() || !UseItems(options, count)) {
        std::printf("%5d %5d/%-4d  could not load the dock's data\n", count, small, magnify);
        return;
    }
    options.smallSize = small;
    options.magnifySize = magnify;
    options.useMinMaxEffect = false;
    ZTDockWnd dock(&options, nullptr);
    dock.screenSource = [] { return RECT{0, 0, 4096, 1024}; };
    if (!dock.Init()) {
        std::printf("%5d %5d/%-4d  the dock window was not created\n", count, small, magnify);
        return;
    }
    RECT rect;
    dock.GetDockRect(&rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    auto compose = [&](int) { dock.RenderFrame(width, height); };
    auto direct = [&](int) { DrawDirectly(dock, width, height); };
    const double reference = ReferenceBlend(width, height);
    PrintLine(count, small, magnify, "rest", width, height, reference, Time(100, compose), Time(10, direct));

    // Fully magnified around the middle of the row, as the tick lays it out.
    dock.SetHoverState(1);
    dock.zoomSize = magnify;
    dock.algorithm->Prepare(magnify);
    const int middle = (dock.rowStart + dock.rowEnd) / 2;
    auto magnifyAt = [&](int x) {
        dock.CopyTargetsToCurrent();
        dock.algorithm->LayoutAround(x, dock.rowStart, dock.rowEnd, dock.startInset);
    };
    magnifyAt(middle);
    PrintLine(count, small, magnify, "magnified", width, height, reference, Time(100, compose), Time(10, direct));

    // The pointer sweeps the magnified row, 4 pixels a frame.
    const int from = middle - 100;
    auto sweep = [&](int frame) {
        magnifyAt(from + 4 * (frame % 50));
        dock.RenderFrame(width, height);
    };
    auto sweepDirect = [&](int frame) {
        magnifyAt(from + 4 * (frame % 50));
        DrawDirectly(dock, width, height);
    };
    PrintLine(count, small, magnify, "sweep", width, height, reference, Time(100, sweep), Time(10, sweepDirect));
    dock.DestroyWindow();
}

// Counts the tick messages the window receives and the frames it paints.
class CountingDock : public ZTDockWnd {
public:
    using ZTDockWnd::ZTDockWnd;
    bool Paint(const RECT* dockRect) override
    {
        ++paints;
        return ZTDockWnd::Paint(dockRect);
    }
    long paints = 0;
};

long g_ticks = 0;
WNDPROC g_dockProc = nullptr;

LRESULT CALLBACK CountTicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ZTDOCK_TICK)
        ++g_ticks;
    return CallWindowProcW(g_dockProc, window, message, wParam, lParam);
}

bool FindDock(void* context, HWND& window)
{
    window = static_cast<HWND>(context);
    return window != nullptr;
}

void PumpFor(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void IdleLine()
{
    ZTDockOptions options;
    options.appFolder = DOCK_FOLDER;
    if (!options.Load()) {
        std::printf("idle: could not load the dock's data\n");
        return;
    }
    options.useMinMaxEffect = false;
    CountingDock dock(&options, nullptr);
    if (!dock.Init()) {
        std::printf("idle: the dock window was not created\n");
        return;
    }
    g_dockProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(dock.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountTicks)));
    CZTDockThread ticks(&FindDock, dock.m_hWnd);
    if (!ticks.IsStarted()) {
        std::printf("idle: the tick thread did not start\n");
        return;
    }
    ticks.SetSignal(dock.tickSignal); // as the program does
    ticks.Resume();
    dock.Show(true);
    // The reveal and any start-up animation, then 1 s at rest.
    const DWORD deadline = GetTickCount() + 10000;
    while (dock.state != 0 && static_cast<LONG>(deadline - GetTickCount()) > 0)
        PumpFor(20);
    PumpFor(1000);
    const long ticksBefore = g_ticks;
    const long paintsBefore = dock.paints;
    PumpFor(5000);
    std::printf("idle (5 s, after 1 s at rest): %.1f ticks/s, %.1f repaints/s\n", (g_ticks - ticksBefore) / 5.0,
                (dock.paints - paintsBefore) / 5.0);
    ticks.StopAndJoin();
    SetWindowLongPtrW(dock.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_dockProc));
    dock.DestroyWindow();
}

} // namespace

int main()
{
    BenchRuntime runtime;
    std::printf("microseconds per frame; refer. = one plain blend of the surface; ratio = frame mean / refer.;\n"
                "direct = the same frame drawn with GDI+ part by part\n");
    std::printf("items small/magn layout    window       refer.   first    mean   worst   ratio    direct\n");
    for (int count : {10, 30, 60})
        for (auto [small, magnify] : {std::pair{32, 64}, std::pair{48, 96}, std::pair{64, 128}})
            RenderCase(count, small, magnify);
    IdleLine();
    return 0;
}
