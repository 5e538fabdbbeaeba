// The view's window over one further monitor: it paints that monitor's miniatures from the
// main view's state and hands its input, converted to screen coordinates, to the main view.
#pragma once

#include "DibBitmap.h"
#include "MiniatureWindowBase.h"

#include <vector>

class MiniatureDropTarget;
class MiniatureItem;
class MiniatureWindow;

class MiniatureSlaveWindow : public MiniatureWindowBase
{
public:
    RECT work;
    int monitorIndex;
    MiniatureWindow& view;
    std::vector<MiniatureItem*>& items; // the view's
    DibBitmap backBuffer;
    MiniatureDropTarget* dropTarget = nullptr;

    MiniatureSlaveWindow(MiniatureWindow& view, int monitorIndex, const RECT& work);
    // Revokes and releases the drop target: the view deletes its slaves right after
    // posting them WM_CLOSE, so OnClose may never run.
    ~MiniatureSlaveWindow() override;

    void OnPaint(HDC dc) override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnMouseWheel(int delta) override;
    void OnRButtonDown(int x, int y) override;
    void OnClose() override;
    void OnDragOver(int x, int y) override;
    void OnDrop(POINT point) override;
    // Creates the window topmost over its monitor's work rectangle and registers the drop target.
    void Create() override;

private:
    void RevokeDropTarget();
};
