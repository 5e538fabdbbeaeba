// Prints what one Pellam animation costs: the snapshot of a 640 x 480 window, and of one
// as large as the screen (1280 x 1024), onto a 48 x 48 item, in milliseconds per step
// (average and slowest) and per animation (averaged over several animations), beside the
// floor: what making, filling and freeing frames of those sizes costs without any drawing.
// Usage: pellam_benchmark [path of Pellam.dll]
#include <windows.h>
#include <gdiplus.h>

#include <cstdio>

#include "brindle/ForeignImage.h"
#include "pellam/EffectPluginInterface.h"

namespace {

// A window-like snapshot: a title bar, text-like stripes and a gradient body.
void PaintSnapshot(Gdiplus::Bitmap& snapshot) {
    Gdiplus::Graphics graphics(&snapshot);
    const int width = static_cast<int>(snapshot.GetWidth());
    const int height = static_cast<int>(snapshot.GetHeight());
    Gdiplus::LinearGradientBrush body(Gdiplus::Point(0, 0), Gdiplus::Point(width, height),
                                      Gdiplus::Color(255, 40, 90, 160), Gdiplus::Color(255, 230, 230, 210));
    graphics.FillRectangle(&body, 0, 0, width, height);
    Gdiplus::SolidBrush title(Gdiplus::Color(255, 10, 36, 106));
    graphics.FillRectangle(&title, 0, 0, width, 24);
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 0, 0, 0));
    for (int y = 40; y + 8 < height; y += 14)
        for (int x = 10; x + 30 < width; x += 37)
            graphics.FillRectangle(&ink, x, y, 30, 8);
}

// The floor under a step: a new frame of the step's size made, each of its memory pages
// written once, and the frame deleted again, with no drawing at all. Averaged over the
// frame sizes of one animation (as the effect makes them, shrinking towards 48 x 36).
void FrameFloor(int width, int height, double floor[8]) {
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    const int rounds = 10;
    for (int step = 0; step < 8; ++step)
        floor[step] = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int step = 0; step < 8; ++step) {
            const int w = width - (width - 48) * step / 8;
            const int h = height - (height - 36) * step / 8;
            QueryPerformanceCounter(&begin);
            auto* frame = new Gdiplus::Bitmap(w, h, PixelFormat32bppARGB);
            Gdiplus::Rect whole(0, 0, w, h);
            Gdiplus::BitmapData data{};
            if (frame->LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
                auto* bytes = static_cast<char*>(data.Scan0);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w * 4; x += 4096)
                        bytes[y * data.Stride + x] = 1;
                frame->UnlockBits(&data);
            }
            delete frame;
            QueryPerformanceCounter(&end);
            floor[step] += (end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart / rounds;
        }
    }
}

bool Measure(EffectCreateFunction create, EffectNextStepFunction nextStep, EffectDestroyFunction destroy,
             int width, int height) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr);
    if (window == nullptr)
        return false;
    auto* snapshot = new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB);
    PaintSnapshot(*snapshot);

    const int animations = 20;
    const int target[4] = {600, 970, 48, 48};
    int steps = 0;
    double slowest = 0;
    double byStep[8] = {};
    LARGE_INTEGER frequency, begin, end, stepBegin, stepEnd;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    for (int i = 0; i < animations; ++i) {
        EffectHandle handle = create(window, snapshot, 1, 0.0f);
        int more = 1;
        while (more) {
            Gdiplus::Bitmap* frame = nullptr;
            BYTE alpha = 0;
            RECT rectangle{};
            float percent = 0;
            QueryPerformanceCounter(&stepBegin);
            more = nextStep(handle, &frame, &alpha, target, &rectangle, &percent);
            brindle::ReleaseForeignImage(frame);
            QueryPerformanceCounter(&stepEnd);
            const double step = (stepEnd.QuadPart - stepBegin.QuadPart) * 1000.0 / frequency.QuadPart;
            if (step > slowest)
                slowest = step;
            byStep[steps % 8] += step / animations;
            ++steps;
        }
        destroy(handle);
    }
    QueryPerformanceCounter(&end);
    const double milliseconds = (end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart;
    std::printf("pellam %dx%d: %.3f ms per step (slowest %.3f ms; goal at most 4 ms for 640x480)\n", width, height,
                milliseconds / steps, slowest);
    std::printf("pellam %dx%d: %.3f ms per animation (%d steps)\n", width, height, milliseconds / animations,
                steps / animations);
    double floor[8];
    FrameFloor(width, height, floor);
    double floorTotal = 0;
    std::printf("pellam %dx%d: steps 1 to 8, ms each:", width, height);
    for (double step : byStep)
        std::printf(" %.3f", step);
    std::printf("\npellam %dx%d: floor of steps 1 to 8 :", width, height);
    for (double step : floor) {
        std::printf(" %.3f", step);
        floorTotal += step;
    }
    std::printf("\npellam %dx%d: %.3f ms per step only to make, fill and free the frames (the floor)\n", width,
                height, floorTotal / 8);
    delete snapshot;
    DestroyWindow(window);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const wchar_t* path = argc > 1 ? argv[1] : PELLAM_DLL_PATH;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return 1;
    HMODULE library = LoadLibraryW(path);
    if (library == nullptr) {
        std::fprintf(stderr, "cannot load %ls\n", path);
        return 1;
    }
    auto create = reinterpret_cast<EffectCreateFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, kEffectCreateExport)));
    auto nextStep = reinterpret_cast<EffectNextStepFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, kEffectNextStepExport)));
    auto destroy = reinterpret_cast<EffectDestroyFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, kEffectDestroyExport)));
    int status = 1;
    if (create != nullptr && nextStep != nullptr && destroy != nullptr) {
        status = 0;
        // A window the size the effect is measured for, and the whole screen.
        const int sizes[][2] = {{640, 480}, {1280, 1024}};
        for (const auto& size : sizes)
            if (!Measure(create, nextStep, destroy, size[0], size[1]))
                status = 1;
    }
    FreeLibrary(library);
    Gdiplus::GdiplusShutdown(token);
    return status;
}
