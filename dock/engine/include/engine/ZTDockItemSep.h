// The separator item: the theme's separator picture drawn across the dock in three parts. It
// never animates and cannot be dragged; its middle third shows a sizing cursor.
#pragma once

#include "engine/ZTDockItem.h"

class ZTDockItemSep : public ZTDockItem {
public:
    explicit ZTDockItemSep(tolvane::ZTDock* dock);
    ZTDockItemSep(const ZTDockItemSep& other) = default;

    ZTDockItem* Clone() override;
    bool SetIcon(const wchar_t* path) override;
    void UpdateScaledImage() override;
    void SetPosition(int x, int y, bool alsoCurrent) override;
    bool LoadFromSection(ZParserINI::Section* section) override;
    bool Draw(Gdiplus::Graphics* graphics, const RECT* painted, int x, int y, int width, int height) override;
    bool BuildContextMenu(HMENU menu) override;
    HCURSOR GetCursor(POINT point) override;
    bool HitTest(POINT point) override;
    void AddOperation(tolvane::ZTItemOperation* operation, int kind, bool lock) override;
    bool OnMouseEvent(int event, int x, int y, int* handled) override;

    // The picture is the same whatever the painted rectangle: only where it goes follows the
    // rectangle. Its top-left corner for the rectangle, and the picture drawn from there.
    POINT PictureOrigin(int x, int y, int width, int height) const;
    bool DrawPicture(Gdiplus::Graphics& graphics, POINT origin);
};
