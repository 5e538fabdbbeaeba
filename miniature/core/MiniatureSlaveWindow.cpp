// MiniatureSlaveWindow: painting its monitor, forwarding input and drags to the view.
#include "MiniatureSlaveWindow.h"

#include "MiniatureDropTarget.h"
#include "MiniatureWindow.h"

// Gives one monitor its own window while the main view keeps the state. Painting reads the view's
// items through a reference, and input goes back to the view, so the view must outlive this
// object. Create adds the back buffer and drop target; OnClose or the destructor gives the latter
// up.
MiniatureSlaveWindow::MiniatureSlaveWindow(MiniatureWindow& view, int monitorIndex, const RECT& work)
    : MiniatureWindowBase(nullptr, L"MiniatureSlave", 30, 30), work(work), monitorIndex(monitorIndex),
      view(view), items(view.items)
{
    style = WS_POPUP | WS_VISIBLE;
    exStyle = WS_EX_TOOLWINDOW;
}

MiniatureSlaveWindow::~MiniatureSlaveWindow()
{
    RevokeDropTarget();
}

// Nulling the pointer lets OnClose and the destructor both call this with a single Release.
void MiniatureSlaveWindow::RevokeDropTarget()
{
    if (!dropTarget)
        return;
    if (window)
        RevokeDragDrop(window); // harmless when nothing is registered
    dropTarget->Release();
    dropTarget = nullptr;
}

void MiniatureSlaveWindow::Create()
{
    MiniatureWindowBase::Create();
    if (!created)
        return;
    backBuffer.Resize(work.right - work.left, work.bottom - work.top, -1);
    SetWindowPos(window, HWND_TOPMOST, work.left, work.top, work.right - work.left, work.bottom - work.top, 0);
    dropTarget = new MiniatureDropTarget(this);
    RegisterDragDrop(window, dropTarget);
}

void MiniatureSlaveWindow::OnPaint(HDC dc)
{
    PaintFrame(dc, backBuffer, items, view.RequestFor(monitorIndex, work));
}

void MiniatureSlaveWindow::OnMouseMove(int x, int y)
{
    // Converts in place: with the window's left edge at 1920, x 100 becomes 2020.
    WindowToScreen(x, y);
    view.MouseMoveAt(x, y);
}

void MiniatureSlaveWindow::OnLButtonDown(int x, int y)
{
    WindowToScreen(x, y);
    view.LButtonDownAt(x, y);
}

void MiniatureSlaveWindow::OnLButtonDblClk(int x, int y)
{
    // The press before it has acted already.
}

void MiniatureSlaveWindow::OnMouseWheel(int delta)
{
    view.OnMouseWheel(delta);
}

void MiniatureSlaveWindow::OnRButtonDown(int x, int y)
{
    // Passes window coordinates, since OnLButtonDown converts them; converting here too would add
    // the offset twice.
    OnLButtonDown(x, y);
}

void MiniatureSlaveWindow::OnClose()
{
    // Comes before Close because RevokeDragDrop needs the window handle.
    RevokeDropTarget();
    Close();
}

void MiniatureSlaveWindow::OnDragOver(int x, int y)
{
    // Unlike mouse positions, drag positions are passed on unconverted.
    view.OnDragOver(x, y);
}

void MiniatureSlaveWindow::OnDrop(POINT point)
{
    view.OnDrop(point);
}
