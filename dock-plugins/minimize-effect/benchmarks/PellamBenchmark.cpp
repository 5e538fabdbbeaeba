// Prints what one Pellam animation costs: a 1280 x 1024 snapshot onto a 48 x 48 item,
// in milliseconds per step and per animation (averaged over several animations).
// Usage: pellam_benchmark [path of Pellam.dll]
#include <windows.h>
#include <gdiplus.h>

#include <cstdio>

#include "brindle/ForeignImage.h"
#include "pellam/EffectPluginInterface.h"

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
    auto create = reinterpret_cast<EffectCreateFunction>(GetProcAddress(library, kEffectCreateExport));
    auto nextStep = reinterpret_cast<EffectNextStepFunction>(GetProcAddress(library, kEffectNextStepExport));
    auto destroy = reinterpret_cast<EffectDestroyFunction>(GetProcAddress(library, kEffectDestroyExport));
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1280, 1024, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr);
    int status = 1;
    if (create != nullptr && nextStep != nullptr && destroy != nullptr && window != nullptr) {
        auto* snapshot = new Gdiplus::Bitmap(1280, 1024, PixelFormat32bppARGB);
        Gdiplus::Graphics(snapshot).Clear(Gdiplus::Color(255, 40, 90, 160));

        const int animations = 20;
        const int target[4] = {600, 970, 48, 48};
        int steps = 0;
        LARGE_INTEGER frequency, begin, end;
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
                more = nextStep(handle, &frame, &alpha, target, &rectangle, &percent);
                brindle::ReleaseForeignImage(frame);
                ++steps;
            }
            destroy(handle);
        }
        QueryPerformanceCounter(&end);
        const double milliseconds = (end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart;
        std::printf("pellam: %.3f ms per step\n", milliseconds / steps);
        std::printf("pellam: %.3f ms per animation (%d steps)\n", milliseconds / animations, steps / animations);
        delete snapshot;
        status = 0;
    }
    if (window != nullptr)
        DestroyWindow(window);
    FreeLibrary(library);
    Gdiplus::GdiplusShutdown(token);
    return status;
}
