// Prints what one dock frame costs: the render step of Paint (a new DIB, the strip, the
// background and the items; no UpdateLayeredWindow) for rows of 10, 30 and 60 items with a
// 128 x 128 picture at three size pairs, at rest and fully magnified, over the shipped
// Default theme. Then an idle line: a real dock with its tick thread for 5 s after the
// reveal, counting ticks and repaints per second (an idle dock repaints nothing).
// Run with wine64 from anywhere; the program folder is compiled in.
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
#include "engine/ZTDockThread.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ParserINI.h"
#include "foundation/ZTDockOptions.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double meanMicros = 0;
    double worstMicros = 0;
};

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

// The render step as Paint runs it, minus showing the result.
Figures TimeRender(ZTDockWnd& dock, int width, int height, int frames)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    Figures figures;
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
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
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        total += micros;
        figures.worstMicros = std::max(figures.worstMicros, micros);
    }
    figures.meanMicros = total / frames;
    return figures;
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
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    const Figures rest = TimeRender(dock, width, height, 100);

    // Fully magnified around the middle of the row, in the window's largest size.
    dock.zoomSize = magnify;
    dock.algorithm->Prepare(magnify);
    int rowStart = dock.rowStart;
    int rowEnd = dock.rowEnd;
    dock.algorithm->LayoutAround((dock.rowStart + dock.rowEnd) / 2, rowStart, rowEnd, dock.startInset);
    const Figures magnified = TimeRender(dock, std::max(width, dock.maxLength), std::max(height, dock.maxThickness), 100);
    std::printf("%5d %5d/%-4d %5d x %-4d %10.0f %10.0f %12.0f %12.0f\n", count, small, magnify, width, height,
                rest.meanMicros, rest.worstMicros, magnified.meanMicros, magnified.worstMicros);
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
    ticks.Resume();
    dock.Show(true);
    PumpFor(3000);  // the reveal and any start-up animation
    const long ticksBefore = g_ticks;
    const long paintsBefore = dock.paints;
    PumpFor(5000);
    std::printf("idle (5 s after the reveal): %.1f ticks/s, %.1f repaints/s\n", (g_ticks - ticksBefore) / 5.0,
                (dock.paints - paintsBefore) / 5.0);
    ticks.StopAndJoin();
    SetWindowLongPtrW(dock.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_dockProc));
    dock.DestroyWindow();
}

} // namespace

int main()
{
    BenchRuntime runtime;
    std::printf("items small/magn  window        rest mean  rest worst  magn. mean  magn. worst  (us per frame)\n");
    for (int count : {10, 30, 60})
        for (auto [small, magnify] : {std::pair{32, 64}, std::pair{48, 96}, std::pair{64, 128}})
            RenderCase(count, small, magnify);
    IdleLine();
    return 0;
}
