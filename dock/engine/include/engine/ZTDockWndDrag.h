// The drag picture's window: a disabled layered popup owned by the dock window that follows
// the mouse while an item is dragged. When a dragged item is dropped off the dock, its
// picture moves into a window of the poof's own, where a worker thread plays the poof.
#pragma once

#include <atomic>

#include "engine/LayeredWindow.h"
#include "engine/ZTDockDragItem.h"

class ZTDockWndDrag : public CLayeredWindow<ZTDockWndDrag>, public tolvane::ZTDockDragItem {
public:
    DECLARE_WND_CLASS_EX(L"ZTDockDragClass", 0, -1)

    BEGIN_MSG_MAP(ZTDockWndDrag)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    END_MSG_MAP()

    explicit ZTDockWndDrag(tolvane::ZTDock* dock);
    // Waits for a running poof (pumping messages, at most kWorkerWaitMs).
    ~ZTDockWndDrag() override;

    bool Init() override;
    bool Show(bool on) override;
    void GetRect(RECT* out) override;
    bool Update(const RECT& rect) override;
    bool MoveTo(int x, int y) override;
    bool Vanish() override;
    HWND GetWindowHandle() override { return m_hWnd; }

    bool WaitForWorkers(DWORD timeoutMs);
    // The open add-docklet dialog, told to re-scan when an item vanishes.
    HWND addDockletDialog = nullptr;
    // Pause between poof frames.
    DWORD poofFrameDelayMs = 50;

    static constexpr DWORD kWorkerWaitMs = 5000;

private:
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&);
    // Renders a picture scaled over the rectangle into the window.
    static void Render(HWND window, const BLENDFUNCTION& blend, Gdiplus::Bitmap* picture, const RECT& rect);
    static unsigned PoofThread(void* data);

    std::atomic<int> workers{0};
};
