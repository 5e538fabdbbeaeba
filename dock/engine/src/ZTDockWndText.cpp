// The label's window.
#include "engine/ZTDockWndText.h"

#include <cstdlib>

#include "engine/ZTDock.h"

ZTDockWndText::ZTDockWndText(tolvane::ZTDock* dock) : ZTDockLabel(dock) {}

ZTDockWndText::~ZTDockWndText()
{
    if (IsWindow())
        DestroyWindow();
}

bool ZTDockWndText::Init()
{
    ZTDockLabel::Init();
    RECT empty{};
    CLayeredWindow::Create(dock->GetWindowHandle(), empty, nullptr, WS_POPUP | WS_DISABLED,
                           WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    return IsWindow() != FALSE;
}

bool ZTDockWndText::SetShown(bool on)
{
    if (!ZTDockLabel::SetShown(on))
        return false;
    if (IsWindow())
        ShowWindow(on ? SW_SHOW : SW_HIDE);
    return true;
}

bool ZTDockWndText::Place(bool changed, const RECT& screenRect)
{
    if (!changed) {
        UpdateLayered(nullptr, screenRect);
        return true;
    }
    const int w = std::abs(screenRect.right - screenRect.left);
    const int h = std::abs(screenRect.bottom - screenRect.top);
    void* bits = nullptr;
    HBITMAP surface = CreateSurface(w, h, &bits);
    if (!surface)
        return true;
    HDC windowDc = ::GetDC(m_hWnd);
    HDC memoryDc = ::CreateCompatibleDC(windowDc);
    HGDIOBJ old = ::SelectObject(memoryDc, surface);
    {
        Gdiplus::Graphics graphics(memoryDc);
        Draw(graphics);
    }
    UpdateLayered(memoryDc, screenRect);
    ::SelectObject(memoryDc, old);
    ::DeleteObject(surface);
    ::DeleteDC(memoryDc);
    ::ReleaseDC(m_hWnd, windowDc);
    return true;
}
