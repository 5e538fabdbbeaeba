// The progress popup's bar: a subclassed static control that fills the part of its client
// area given in percent (clamped at 100) and draws a black frame around it.
#pragma once

#include "KitSubclass.h"

class ProgressStatic : public KitSubclass
{
public:
    void SetPos(int percent);
    int Pos() const { return m_pos; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);

    int m_pos = 50;
};
