// Windows hidden for a moment while the view collects, so that the windows below them can
// be taken from the screen. Whatever ends the collecting (its end, an exception, the view
// closing), the owner shows them again, each at its old place in the stacking and without
// activating any; when the program ends while a view is still collecting, the main thread
// shows them with ShowWindowsHiddenForCapture.
#pragma once

#include <windows.h>

#include <vector>

class CaptureHiding
{
public:
    // stacking: every top-level window, top first, as they lay before any was hidden.
    explicit CaptureHiding(std::vector<HWND> stacking);
    ~CaptureHiding();
    CaptureHiding(const CaptureHiding&) = delete;
    CaptureHiding& operator=(const CaptureHiding&) = delete;

    void Hide(HWND window);
    bool IsHidden(HWND window) const;
    bool Any() const { return !hidden_.empty(); }
    // Shows every hidden window again under the window that lay above it; the top one first,
    // so that each finds its neighbour above already back. A program that stopped answering
    // gets its requests queued and holds nothing up. Later calls do nothing.
    void ShowAll();

private:
    std::vector<HWND> stacking_;
    std::vector<HWND> hidden_;
};

// Shows the windows of every collecting view of this process again, without waiting on
// their programs: for a program that ends while a view's thread is still collecting.
void ShowWindowsHiddenForCapture();
