// Prints the mean milliseconds per call of the image operations the dock runs most:
// scaling a 512-pixel picture to item sizes, loading a program's shell icon at 128 pixels
// and turning a 256-pixel icon into a bitmap.
#include <windows.h>
#include <gdiplus.h>
#include <objbase.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "TestImages.h"
#include "foundation/BitmapScale.h"
#include "foundation/IconBitmap.h"
#include "foundation/ShellIcons.h"

namespace {

double MeanMilliseconds(int runs, const std::function<void()>& call)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < runs; ++i)
        call();
    QueryPerformanceCounter(&end);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart) / runs;
}

// Mean time of resizing 512 x 512 pictures, made before the clock starts.
double ResizeMilliseconds(int size)
{
    const int runs = 50;
    std::vector<Gdiplus::Bitmap*> sources;
    for (int i = 0; i < runs; ++i) {
        auto* bitmap = new Gdiplus::Bitmap(512, 512, PixelFormat32bppARGB);
        Gdiplus::Graphics(bitmap).Clear(Gdiplus::Color(200, 30, 90, 160));
        sources.push_back(bitmap);
    }
    size_t next = 0;
    double mean = MeanMilliseconds(runs, [&] {
        ResizeBitmap(sources[next++], PixelFormat32bppARGB, size, size);
    });
    for (Gdiplus::Bitmap* bitmap : sources)
        delete bitmap;
    return mean;
}

} // namespace

int main()
{
    OleInitialize(nullptr);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);

    std::printf("ResizeBitmap 512x512 -> 128x128: %.3f ms per call\n",
                ResizeMilliseconds(128));
    std::printf("ResizeBitmap 512x512 -> 48x48:   %.3f ms per call\n",
                ResizeMilliseconds(48));

    wchar_t notepad[MAX_PATH] = {};
    GetWindowsDirectoryW(notepad, MAX_PATH);
    wcscat(notepad, L"\\notepad.exe");
    std::printf("LoadShellIconBitmap(notepad.exe, 128): %.3f ms per call\n",
                MeanMilliseconds(20, [&] { delete LoadShellIconBitmap(notepad, 128, 128); }));

    HICON icon = AlphaIcon(256, 0x80102030, 0xFF405060);
    std::printf("HiconToBitmap 256-pixel icon: %.3f ms per call\n",
                MeanMilliseconds(50, [&] { delete HiconToBitmap(icon, 256, 256); }));
    DestroyIcon(icon);

    Gdiplus::GdiplusShutdown(token);
    OleUninitialize();
    return 0;
}
