// The caption beside the item under the mouse: measures, places and draws the item's name
// in the options' label font and colours. Owns no window: the dock window's label
// (ZTDockWndText) shows it; the model's own label draws nothing.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "kit/String.h"

class ZTDockItem;

namespace tolvane {

class ZTDock;

class ZTDockLabel {
public:
    explicit ZTDockLabel(ZTDock* dock);
    virtual ~ZTDockLabel() = default;
    ZTDockLabel(const ZTDockLabel&) = delete;
    ZTDockLabel& operator=(const ZTDockLabel&) = delete;

    virtual bool Init();
    // Shows the caption for an item, or hides it (null item, hideLabel, or an invisible item
    // when onlyIfVisible).
    virtual bool ShowFor(ZTDockItem* item, bool useCurrentRect, bool onlyIfVisible);
    // Answers whether the state changed; a hide is always carried out.
    virtual bool SetShown(bool on);
    // changed: draw anew at the rectangle; otherwise only move there.
    virtual bool Place(bool changed, const RECT& screenRect);

    void SetItem(ZTDockItem* newItem);
    void UpdateFontStyle();
    void Measure();
    void UpdateColors();
    void SetText(const wchar_t* newText);
    void Draw(Gdiplus::Graphics& graphics);
    Gdiplus::Font* CreateFont() const;
    // Moves the caption's rectangle along the row so that it lies whole on the screen.
    void KeepOnScreen(RECT& caption);

    // ARGB from a COLORREF and an alpha (only its low 8 bits count).
    static Gdiplus::ARGB ToArgb(int colorRef, int alpha);
    // The caption for a name: the name itself, or its start with an ellipsis when it is
    // longer than a caption can sensibly be (the item keeps its whole name). Lengths count
    // UTF-16 units; a surrogate pair is kept whole or left out whole.
    static CString CaptionOf(const CString& name);
    static constexpr int LongestCaption = 64;

    ZTDock* dock;
    CString text;
    int length = 0;
    int fontStyle = Gdiplus::FontStyleBold;
    int width = 0;
    int height = 0;
    bool shown = false;
    Gdiplus::ARGB textColor = 0xFFFFFFFF;
    Gdiplus::ARGB shadowColor = 0xFF000000;
    Gdiplus::ARGB outlineColor = 0xFF000000;
    ZTDockItem* item = nullptr;
};

} // namespace tolvane
