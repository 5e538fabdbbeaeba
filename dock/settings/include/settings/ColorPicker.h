// WTL::CColorPicker: the borderless popup of a colour button, with an "Automatic" entry,
// the grid of the 40 standard colours and a "More Colors..." entry. Open creates it under
// the button; Track runs its modal loop with the mouse captured and answers whether a
// colour was accepted (the button then has it).
#pragma once

#include <windows.h>

#include "kit/String.h"
#include "kit/Window.h"
#include "settings/ColorPickerModel.h"

namespace WTL {

class CButtonColorEx;

class CColorPicker : public CWindowImpl<CColorPicker, CWindow, CControlWinTraits>
{
public:
    DECLARE_WND_CLASS_EX(L"ZTWTL_ColorPicker", CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS | CS_DROPSHADOW, COLOR_WINDOW)

    explicit CColorPicker(CButtonColorEx* owner) noexcept;
    ~CColorPicker() override;

    // Creates the popup (hidden) at the button's bottom-left corner; answers its window.
    HWND Open(HWND parent, CButtonColorEx* owner);
    // Runs the popup's loop; answers whether a colour was accepted.
    BOOL Track();
    void Layout();

    int CellAt(POINT point) const noexcept { return geometry.CellAt(point); }
    bool CellRect(int cell, RECT* rect) const noexcept { return geometry.CellRect(cell, rect); }
    int IndexOfColor(COLORREF color) const noexcept;
    void SetHot(int cell);

    CString automaticText = L"Automatic";
    CString moreColorsText = L"More Colors...";

    BEGIN_MSG_MAP(CColorPicker)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_QUERYNEWPALETTE, OnQueryNewPalette)
        MESSAGE_HANDLER(WM_PALETTECHANGED, OnPaletteChanged)
    END_MSG_MAP()

    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnQueryNewPalette(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaletteChanged(UINT, WPARAM, LPARAM, BOOL&);

    CButtonColorEx* button;
    BOOL flatMenus = FALSE;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    int columns = ColorPickerMetrics::kColumns;
    int rows = 5;
    int cellCount = StandardColorCount;
    int hotCell = CELL_NONE;
    int pickedCell = CELL_NONE;
    COLORREF pickedColor = ColorAutomatic;
    COLORREF backColor = 0, borderColor = 0, hotFillColor = 0, pickedFillColor = 0, hotTextColor = 0, textColor = 0;
    BOOL accepted = FALSE;
    int cellWidth = ColorPickerMetrics::kCellSize;
    int cellHeight = ColorPickerMetrics::kCellSize;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    ColorPickerGeometry geometry;

private:
    void DrawCell(HDC dc, int cell);
    void BuildPalette();
    HWND AddCellTips();
    void CreatePopupFont();
    void FreeResources() noexcept;
    void Finish(BOOL accept, bool takeButtonColor);
    COLORREF ButtonColor() const noexcept;
};

} // namespace WTL
