// The label's window: a disabled layered popup owned by the dock window that shows the
// caption with per-pixel alpha.
#pragma once

#include "engine/LayeredWindow.h"
#include "engine/ZTDockLabel.h"

class ZTDockWndText : public CLayeredWindow<ZTDockWndText>, public tolvane::ZTDockLabel {
public:
    DECLARE_WND_CLASS_EX(L"ZTDockTextClass", 0, -1)

    BEGIN_MSG_MAP(ZTDockWndText)
    END_MSG_MAP()

    explicit ZTDockWndText(tolvane::ZTDock* dock);
    ~ZTDockWndText() override;

    bool Init() override;
    bool SetShown(bool on) override;
    bool Place(bool changed, const RECT& screenRect) override;

private:
    // Where the window was last put: the dock places the caption on every frame, and moving
    // a window to where it already is still costs a trip to the system.
    RECT placedRect{};
    bool placed = false;
};
