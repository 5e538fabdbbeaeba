// The label's window: a disabled layered popup owned by the dock window that shows the
// caption with per-pixel alpha.
#pragma once

#include "engine/CaptionPictures.h"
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
    // What the caption's pixels follow from, for a caption of width x height.
    tolvane::CaptionKey KeyFor(int width, int height) const;

    // Where the window was last put and what it shows: the dock places the caption on every
    // frame, and every update of a layered window, even to where it already is, costs a trip
    // to the system.
    RECT placedRect{};
    bool placed = false;
    tolvane::CaptionKey shownKey;
    tolvane::CaptionPictures pictures;
};
