// What one activation hands to the miniature view it runs: the three values it shares with
// the main thread (atomic, since two threads use them), the progress popup to leave out
// and the application whose windows are shown first.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

class MiniatureWindow;

// Sent by the view to the progress popup once the view holds the keyboard, wParam being the
// view's window: the keys the user pressed while the popup was up are pressed again for it.
const UINT kViewHasKeyboardMessage = WM_APP + 0x40;

struct ViewRequest
{
    std::atomic<int>* progress = nullptr;      // 0..99 while building, 10000 when shown and when done
    std::atomic<bool>* running = nullptr;      // cleared when the view ends
    std::atomic<bool>* closeRequest = nullptr; // set by the main thread on a further activation
    HWND progressWindow = nullptr;             // the progress popup, never captured
    std::wstring applicationFilter;            // lower-case executable name, empty for all windows
    // Called on the view's thread once its window is up (benchmarks watch the view with it).
    std::function<void(MiniatureWindow&)> onShown;
};

// Builds, shows and runs one view on the calling thread until it closes.
void RunMiniatureView(const ViewRequest& request);
