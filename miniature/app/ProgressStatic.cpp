// Painting of the progress bar, shared by WM_PAINT and WM_PRINTCLIENT.
#include "ProgressStatic.h"

#include "GdiOwners.h"
#include "KitControls.h"

#include <algorithm>

// Draws a progress bar from a stored percentage: SetPos keeps the number and invalidates the
// window, and the next WM_PAINT draws it through Paint, which WM_PRINTCLIENT also calls with the
// DC it is handed.
void ProgressStatic::SetPos(int percent)
{
    m_pos = percent;
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT ProgressStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
    {
        KitPaintDC paint(m_hWnd);
        Paint(paint.Get());
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return DefaultProc(message, wParam, lParam);
}

void ProgressStatic::Paint(HDC dc)
{
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    RECT filled = client;
    // A client 200 pixels wide is filled for 50 pixels at 25 percent and for 200 at 130; zero or
    // less leaves nothing to fill.
    filled.right = client.left + std::min(m_pos, 100) * (client.right - client.left) / 100;
    if (filled.right > filled.left)
    {
        GdiObject<HBRUSH> green(CreateSolidBrush(RGB(0, 192, 0)));
        FillRect(dc, &filled, green.Get());
    }
    SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    // The null brush keeps Rectangle from painting over the green.
    SelectedObject brush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
}
