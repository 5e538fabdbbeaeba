// What the dock's benchmarks run inside, as the program does: COM, OLE and GDI+ for the
// lifetime of one object.
#pragma once

#include <windows.h>
#include <gdiplus.h>
#include <ole2.h>

class BenchRuntime {
public:
    BenchRuntime()
    {
        CoInitialize(nullptr);
        OleInitialize(nullptr);
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
    }
    ~BenchRuntime()
    {
        Gdiplus::GdiplusShutdown(token);
        OleUninitialize();
        CoUninitialize();
    }
    BenchRuntime(const BenchRuntime&) = delete;
    BenchRuntime& operator=(const BenchRuntime&) = delete;

private:
    ULONG_PTR token = 0;
};
