// Test helpers for the miniature view: a plain own window, and captures replaced by
// pictures of one colour with a chosen number of black pixels.
#pragma once

#include "Capture.h"

#include <windows.h>

#include <cstdint>

struct PlainWindow
{
    HWND handle;
    explicit PlainWindow(const wchar_t* title, int x = 100, int y = 100, int w = 300, int h = 200)
    {
        handle = CreateWindowExW(0, L"STATIC", title, WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    }
    ~PlainWindow() { DestroyWindow(handle); }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;
};

struct FakeCaptures
{
    int width = 40, height = 30, zeros = 0, count = 0;
    uint32_t colour = 0x00FF0000u;
    FakeCaptures()
    {
        SetCaptureForTesting([this](HWND) {
            ++count;
            auto* bitmap = new DibBitmap;
            bitmap->Resize(width, height, 32);
            auto* pixels = static_cast<uint32_t*>(bitmap->bits);
            for (int i = 0; i < bitmap->stride * height; ++i)
                pixels[i] = i < zeros ? 0u : colour;
            return bitmap;
        });
    }
    ~FakeCaptures() { SetCaptureForTesting(nullptr); }
    FakeCaptures(const FakeCaptures&) = delete;
    FakeCaptures& operator=(const FakeCaptures&) = delete;
};
