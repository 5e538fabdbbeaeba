// WTL::CButtonColor, an owner-drawn push button that shows a colour swatch, and
// WTL::CButtonColorEx, which adds a drop-down arrow and opens a WTL::CColorPicker when
// clicked. The parent must reflect WM_DRAWITEM and WM_COMMAND to the button; the
// extended button reports the picker's outcome to it as WM_NOTIFY with a
// ColorButtonNotify record.
#pragma once

#include <windows.h>

#include "kit/Theme.h"
#include "kit/Window.h"
#include "settings/ColorPicker.h"
#include "settings/ColorPickerModel.h"

namespace WTL {

enum : UINT {
    COLORBN_CHANGED = 0x8000,
    COLORBN_DROPDOWN = 0x8001,
    COLORBN_CLOSEUP = 0x8002,
    COLORBN_ACCEPTED = 0x8003,
    COLORBN_CANCELLED = 0x8004,
};

struct ColorButtonNotify
{
    NMHDR hdr;
    COLORREF color;
    BOOL valid;
};

class CButtonColor : public CWindowImpl<CButtonColor, CWindow, CControlWinTraits>, public CThemeImpl<CButtonColor>
{
public:
    CButtonColor() = default;

    BOOL SubclassWindow(HWND window) noexcept;
    void SetColor(COLORREF value, bool redraw = true) noexcept;
    COLORREF GetColor() const noexcept { return color; }

    BEGIN_MSG_MAP(CButtonColor)
        CHAIN_MSG_MAP(CThemeImpl<CButtonColor>)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
        MESSAGE_HANDLER(OCM_DRAWITEM, OnDrawItem)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM, BOOL&);

    COLORREF color = ColorAutomatic;
    int hot = 0;
    int tracking = 0;
};

class CButtonColorEx : public CButtonColor
{
public:
    CButtonColorEx();
    ~CButtonColorEx() override = default;

    COLORREF GetEffectiveColor() const noexcept { return color == ColorAutomatic ? automaticColor : color; }
    void SetAutomaticColor(COLORREF value) noexcept { automaticColor = value; }
    // A string id loads the text from the current resource library; an empty text
    // removes the entry.
    void SetAutomaticText(LPCWSTR text);
    void SetAutomaticText(UINT id);
    void SetMoreColorsText(LPCWSTR text);
    void SetMoreColorsText(UINT id);

    BEGIN_MSG_MAP(CButtonColorEx)
        MESSAGE_HANDLER(OCM_DRAWITEM, OnDrawItem)
        MESSAGE_HANDLER(OCM_COMMAND, OnCommand)
        CHAIN_MSG_MAP(CButtonColor)
    END_MSG_MAP()

    LRESULT OnDrawItem(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCommand(UINT, WPARAM, LPARAM, BOOL&);
    void OnClicked();

    COLORREF automaticColor;
    int popupOpen = 0;
    CColorPicker picker;

private:
    void Notify(UINT code);
};

} // namespace WTL
