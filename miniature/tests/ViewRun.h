// End-to-end helpers for the miniature view: own coloured windows that paint on
// WM_PRINTCLIENT, the view runner on its own thread with the three shared values, and the
// Z order of a set of windows. The test thread pumps while it waits, since the view asks
// the test's windows for their titles and pictures.
#pragma once

#include "KeyInput.h"
#include "ViewRequest.h"
#include "ZOrder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class ColourWindow
{
public:
    HWND handle = nullptr;

    ColourWindow(const wchar_t* title, RECT rect, COLORREF colour)
    {
        static const ATOM atom = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = Procedure;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"VistrelViewTestWindow";
            windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
            return RegisterClassW(&windowClass);
        }();
        (void)atom;
        handle = CreateWindowExW(0, L"VistrelViewTestWindow", title, WS_POPUP | WS_VISIBLE | WS_THICKFRAME,
                                 rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(handle, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
        InvalidateRect(handle, nullptr, TRUE);
        UpdateWindow(handle);
    }
    ~ColourWindow() { DestroyWindow(handle); }
    ColourWindow(const ColourWindow&) = delete;
    ColourWindow& operator=(const ColourWindow&) = delete;

private:
    static void Fill(HWND window, HDC dc)
    {
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT)
        {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            Fill(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        if (message == WM_PRINTCLIENT)
        {
            Fill(window, reinterpret_cast<HDC>(wParam));
            return 0;
        }
        if (message == WM_ERASEBKGND)
            return 1;
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

// One view run on a thread of its own, as the worker thread runs it.
class ViewRun
{
public:
    std::atomic<int> progress{0};
    std::atomic<bool> running{true};
    std::atomic<bool> closeRequest{false};
    std::atomic<bool> returned{false};

    explicit ViewRun(std::wstring applicationFilter = L"",
                     std::function<void(MiniatureWindow&)> onShown = nullptr, HWND progressWindow = nullptr)
    {
        ViewRequest request;
        request.progressWindow = progressWindow;
        request.onShown = std::move(onShown);
        request.progress = &progress;
        request.running = &running;
        request.closeRequest = &closeRequest;
        request.applicationFilter = std::move(applicationFilter);
        thread_ = std::thread([this, request] {
            RunMiniatureView(request);
            returned = true;
        });
    }
    ~ViewRun()
    {
        PumpUntil([this] { return returned.load(); }, 30000);
        if (thread_.joinable())
            thread_.join();
    }
    ViewRun(const ViewRun&) = delete;
    ViewRun& operator=(const ViewRun&) = delete;

    // The view's window once the progress reached 10000 and the view has the focus.
    HWND WaitShown()
    {
        HWND view = nullptr;
        PumpUntil([&] {
            view = FindWindowW(nullptr, L"Miniature");
            return progress.load() == 10000 && view && GetForegroundWindow() == view;
        }, 20000);
        return view;
    }
    bool WaitEnded()
    {
        return PumpUntil([this] { return !running.load() && returned.load(); }, 20000);
    }

private:
    std::thread thread_;
};

