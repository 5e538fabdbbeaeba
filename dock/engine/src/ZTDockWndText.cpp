// The label's window.
#include "engine/ZTDockWndText.h"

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
    // Shown without activation: the caption never takes the keyboard from the user's window.
    if (IsWindow())
        ShowWindow(on ? SW_SHOWNA : SW_HIDE);
    return true;
}

bool ZTDockWndText::Place(bool changed, const RECT& screenRect)
{
    if (!changed && placed && EqualRect(&screenRect, &placedRect))
        return true;
    placedRect = screenRect;
    placed = true;
    if (!changed) {
        UpdateLayered(nullptr, screenRect);
        return true;
    }
    DrawLayered(screenRect, [this](Gdiplus::Graphics& graphics, int, int) { Draw(graphics); });
    return true;
}
