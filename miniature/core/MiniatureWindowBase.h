// The base of the view's windows: a framework window that also hears about drags from
// other programs passing over it (screen coordinates).
#pragma once

#include "KZWWindow.h"

class MiniatureWindowBase : public KZWWindow
{
public:
    using KZWWindow::KZWWindow;

    virtual void OnDragOver(int x, int y) {}
    virtual void OnDrop(POINT point) {}
};
