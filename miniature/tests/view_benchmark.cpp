// Prints, for 5, 20 and 60 own coloured windows, how long the miniature view takes from
// calling the runner to progress 10000, to its first painted frame, and how long one frame
// of the whole 1280 × 1024 view takes to paint on average, with a breakdown of the costs
// inside the first frame. Not a test: it only reports.
// With --hold [count] it shows one view of that many windows (10 by default) and keeps it
// open for a screenshot; after half a second the pointer moves onto one miniature.
#include "BenchClock.h"
#include "Capture.h"
#include "DibPool.h"
#include "MiniatureItem.h"
#include "MiniatureWindow.h"
#include "TempAppData.h"
#include "ViewClock.h"
#include "ViewRun.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The same windows on every run: sizes 200..520 × 150..390 spread over the screen.
std::vector<std::unique_ptr<ColourWindow>> MakeWindows(int count)
{
    static const COLORREF palette[] = {RGB(230, 60, 60),  RGB(60, 190, 80),  RGB(240, 200, 40),
                                       RGB(160, 80, 220), RGB(40, 200, 210), RGB(250, 130, 30),
                                       RGB(230, 90, 170), RGB(120, 120, 120), RGB(150, 210, 60),
                                       RGB(90, 110, 240)};
    std::vector<std::unique_ptr<ColourWindow>> windows;
    unsigned seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < count; ++i)
    {
        const int w = 200 + next(320), h = 150 + next(240);
        const int x = next(1280 - w), y = next(1024 - h);
        wchar_t title[32];
        std::swprintf(title, 32, L"Window %i", i + 1);
        windows.push_back(std::make_unique<ColourWindow>(title, RECT{x, y, x + w, y + h},
                                                         palette[i % (sizeof(palette) / sizeof(palette[0]))]));
    }
    PumpUntil([] { return false; }, 200);
    return windows;
}

// The windows live on a thread of their own that answers the view's requests for titles
// and pictures at once, as other programs' windows would.
class WindowThread
{
public:
    explicit WindowThread(int count)
    {
        thread_ = std::thread([this, count] {
            auto windows = MakeWindows(count);
            threadId_ = GetCurrentThreadId();
            ready_ = true;
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
            {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        });
        while (!ready_)
            Sleep(10);
    }
    ~WindowThread()
    {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

private:
    std::thread thread_;
    std::atomic<DWORD> threadId_{0};
    std::atomic<bool> ready_{false};
};

struct Figures
{
    double shown = 0;      // runner called → progress 10000
    double firstFrame = 0; // runner called → first frame painted
    double perFrame = 0;   // average paint of all view windows
};

// One view over the windows that exist now; closes it at once unless holdSeconds > 0.
Figures RunOnce(int holdSeconds)
{
    const int kFrames = 20;
    Figures figures;
    std::atomic<bool> watched{false};
    POINT pointer{0, 0};
    const double start = NowMs();
    auto onShown = [&](MiniatureWindow& view) {
        figures.shown = NowMs() - start;
        view.RepaintAll();
        figures.firstFrame = NowMs() - start;
        const double paintStart = NowMs();
        for (int i = 1; i <= kFrames; ++i)
        {
            view.animationProgress = static_cast<double>(i) / kFrames;
            view.RepaintAll();
        }
        figures.perFrame = (NowMs() - paintStart) / kFrames;
        view.animationProgress = 0;
        view.lastTick = ViewTickCount();
        if (!view.items.empty())
        {
            const RECT& rest = view.items.front()->layoutRect;
            pointer = POINT{(rest.left + rest.right) / 2, (rest.top + rest.bottom) / 2};
        }
        watched = true;
        if (holdSeconds <= 0)
            view.CloseWith(nullptr);
    };
    ViewRun run(L"", onShown);
    if (holdSeconds > 0)
    {
        HWND view = run.WaitShown();
        PumpUntil([] { return false; }, 600);
        if (view && watched)
        {
            SetCursorPos(pointer.x, pointer.y);
            POINT client = pointer;
            ScreenToClient(view, &client);
            PostMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
            std::printf("The view is open for %i s (Esc closes it): take the screenshot now.\n", holdSeconds);
            std::fflush(stdout);
        }
        if (!PumpUntil([&] { return !run.running.load(); }, static_cast<DWORD>(holdSeconds) * 1000))
            PostMessageW(view, WM_CLOSE, 0, 0);
    }
    run.WaitEnded();
    return figures;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Costs inside the time to the first frame that the view cannot change, measured on their
// own: a new thread's first top-level window (the view's thread makes its window after
// collecting), one capture of each window, and a back buffer of fresh memory against one
// of a kept section.
void PrintBreakdown(int count)
{
    std::vector<double> firstWindow;
    for (int run = 0; run < 3; ++run)
    {
        std::thread thread([&] {
            const double start = NowMs();
            HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"Static", L"", WS_POPUP, 3200, 3200, 30, 30, nullptr,
                                          nullptr, nullptr, nullptr);
            firstWindow.push_back(NowMs() - start);
            DestroyWindow(window);
        });
        thread.join();
    }
    std::vector<HWND> windows;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
    {
        wchar_t title[32] = {};
        GetWindowTextW(w, title, 32);
        if (IsWindowVisible(w) && std::wcsncmp(title, L"Window ", 7) == 0)
            windows.push_back(w);
    }
    double captures = 0;
    for (int run = 0; run < 2; ++run) // the second run finds the sections kept
    {
        const double start = NowMs();
        for (HWND window : windows)
            delete CaptureWindow(window);
        captures = NowMs() - start;
    }
    double fresh = 0, kept = 0;
    {
        DibPool::Instance().Clear();
        double start = NowMs();
        {
            DibBitmap buffer;
            buffer.Resize(1280, 1004, 32);
            fresh = NowMs() - start;
        }
        start = NowMs();
        DibBitmap buffer;
        buffer.Resize(1280, 1004, 32);
        kept = NowMs() - start;
    }
    std::printf("%8i   breakdown: new thread's first window %.1f, capturing the %i windows %.1f, "
                "back buffer new %.1f / kept %.1f\n",
                count, Median(firstWindow), static_cast<int>(windows.size()), captures, fresh, kept);
}
} // namespace

int main(int argc, char** argv)
{
    TempAppData appData; // default settings: the black-to-blue gradient, zoom on
    if (argc > 1 && std::string(argv[1]) == "--hold")
    {
        const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
        const int seconds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 120;
        WindowThread windows(count);
        RunOnce(seconds);
        return 0;
    }
    std::printf("miniature view at 1280 x 1024 (median of 3 runs, ms)\n");
    std::printf("%8s %14s %14s %14s\n", "windows", "to 10000", "first frame", "per frame");
    for (int count : {5, 20, 60})
    {
        WindowThread windows(count);
        std::vector<double> shown, first, perFrame;
        for (int run = 0; run < 3; ++run)
        {
            const Figures f = RunOnce(0);
            shown.push_back(f.shown);
            first.push_back(f.firstFrame);
            perFrame.push_back(f.perFrame);
        }
        std::printf("%8i %14.1f %14.1f %14.2f\n", count, Median(shown), Median(first), Median(perFrame));
        PrintBreakdown(count);
        std::fflush(stdout);
    }
    return 0;
}
