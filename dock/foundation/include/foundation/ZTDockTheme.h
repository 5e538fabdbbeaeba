// One loaded theme: margins and fill mode from its "theme.conf", the background, indicator
// (in four orientations) and poof images, and what the dock paints the panel with: the
// background redrawn with the user's opacity and a texture brush cut from its inside.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "foundation/ParserINI.h"
#include "kit/String.h"

class ZTDockOptions;

enum ThemeFillMode {
    ThemeFillTile = 0,     // GDI+ WrapModeTile
    ThemeFillStretch = 4,  // GDI+ WrapModeClamp
};

class ZTDockTheme {
public:
    ZTDockTheme() = default;
    virtual ~ZTDockTheme();

    ZTDockTheme(const ZTDockTheme&) = delete;
    ZTDockTheme& operator=(const ZTDockTheme&) = delete;

    // Loads a "theme.conf"; a missing file loads the Default theme's values instead, with the
    // images still taken from the given folder. False on a parse error, with nothing changed.
    bool Load(const ZTDockOptions& options, const wchar_t* path);
    void ReadValues();
    // Opacity 0..255 (more counts as 255); redraws the background and remakes the brush.
    void SetBackgroundAlpha(int alpha);
    void ApplyBackgroundAlpha();
    void CreatePanelBrush();
    void ReleaseImages();

    int outsideMarginTop = 0;
    int outsideMarginLeft = 0;
    int outsideMarginBottom = 0;
    int outsideMarginRight = 0;
    int borderMarginTop = 0;
    int borderMarginLeft = 0;
    int borderMarginBottom = 0;
    int borderMarginRight = 0;
    int margin = 0;
    int separatorMarginTop = 0;
    int separatorMarginBottom = 0;
    int fillMode = ThemeFillTile;
    CString separatorImage;
    CString backgroundImage;
    CString indicatorImage;
    CString poofImage;
    std::unique_ptr<Gdiplus::Bitmap> backgroundBitmap;
    std::unique_ptr<Gdiplus::Bitmap> alphaBackgroundBitmap;
    // [0] as loaded; [1] rotated 180 and flipped; [2] rotated 270 and flipped; [3] rotated 90
    // and flipped (horizontal flips).
    std::unique_ptr<Gdiplus::Bitmap> indicatorBitmaps[4];
    std::unique_ptr<Gdiplus::Bitmap> poofBitmap;
    float alphaScale = 0.0f;
    // Folder of the loaded theme, ending in its separator.
    CString themeFolder;
    std::unique_ptr<Gdiplus::TextureBrush> panelBrush;
    std::unique_ptr<Gdiplus::ImageAttributes> imageAttributes;

private:
    ZParserINI::SectionList sections;
};
