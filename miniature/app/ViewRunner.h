// The seam between an activation's worker thread and the miniature view it runs. The
// three shared values live in the main dialog and are atomic, since two threads use them.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

struct ViewRequest
{
    std::atomic<int>* progress = nullptr;      // 0..99 while building, 10000 when shown and when done
    std::atomic<bool>* running = nullptr;      // cleared when the view ends
    std::atomic<bool>* closeRequest = nullptr; // set by the main thread on a further activation
    HWND progressWindow = nullptr;             // the progress popup, never captured
    std::wstring applicationFilter;            // lower-case executable name, empty for all windows
};

// Builds, shows and runs the view on the calling thread until it closes.
using ViewRunner = std::function<void(const ViewRequest&)>;

// The production view.
void RunMiniatureView(const ViewRequest& request);
