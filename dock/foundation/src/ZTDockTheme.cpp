// Theme model: reading "theme.conf", loading the images, the opacity and the panel brush.
#include "foundation/ZTDockTheme.h"

#include "foundation/BitmapScale.h"
#include "foundation/ImageLoad.h"
#include "foundation/ZTDockOptions.h"

namespace {

// Turns a theme's settings file into the bitmaps and the texture brush the dock paints with. Load
// parses the file into sections, ReadValues copies margins, fill mode, names and images out of
// them, and the sections are deleted again. SetBackgroundAlpha does the second half: it redraws
// the loaded background at the wanted opacity and cuts the panel brush from that copy. A
// successful Load drops the faded copy and the brush, so SetBackgroundAlpha has to be called after
// it before there is a brush again.
std::unique_ptr<Gdiplus::Bitmap> LoadImageFile(const CString& path)
{
    return std::unique_ptr<Gdiplus::Bitmap>(LoadBitmapFile(path, PixelFormat32bppARGB, 0, 0));
}

} // namespace

ZTDockTheme::~ZTDockTheme()
{
    // GDI+ objects have to be deleted before GdiplusShutdown, so a theme must be destroyed while
    // GDI+ is still running.
    imageAttributes.reset();
    ReleaseImages();
    ZParserINI::DeleteSections(sections);
}

bool ZTDockTheme::Load(const ZTDockOptions& options, const wchar_t* path)
{
    ZParserINI parser(false);
    const bool exists = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
    // A path that does not exist falls back to the settings of the default theme below the program
    // folder.
    const bool parsed = parser.Parse(exists ? CString(path) : options.appFolder + L"themes/Default/theme.conf",
                                     true, false);
    ZParserINI::DeleteSections(sections);
    parser.GetSections(sections);
    // After a failed parse the margins and images of the previous theme stay in use; the sections
    // just taken over are deleted by the next Load or the destructor.
    if (!parsed)
        return false;

    CString given(path);
    int conf = given.Find(L"theme.conf");
    // The folder keeps its trailing separator, so image names can be appended directly:
    // ".../Glass/theme.conf" gives ".../Glass/". A path without "theme.conf" gives an empty
    // folder.
    themeFolder = conf >= 0 ? given.Left(conf) : CString();
    ReadValues();
    ZParserINI::DeleteSections(sections);
    return true;
}

void ZTDockTheme::ReadValues()
{
    // Pairs a section and key with a pointer to the member it fills, so that a new number needs
    // just one more row.
    struct NumberKey {
        const wchar_t* section;
        const wchar_t* key;
        int ZTDockTheme::*field;
    };
    static const NumberKey numbers[] = {
        {L"Background", L"outsideMarginLeft", &ZTDockTheme::outsideMarginLeft},
        {L"Background", L"outsideMarginRight", &ZTDockTheme::outsideMarginRight},
        {L"Background", L"outsideMarginTop", &ZTDockTheme::outsideMarginTop},
        {L"Background", L"outsideMarginBottom", &ZTDockTheme::outsideMarginBottom},
        {L"Background", L"borderMarginLeft", &ZTDockTheme::borderMarginLeft},
        {L"Background", L"borderMarginRight", &ZTDockTheme::borderMarginRight},
        {L"Background", L"borderMarginTop", &ZTDockTheme::borderMarginTop},
        {L"Background", L"borderMarginBottom", &ZTDockTheme::borderMarginBottom},
        {L"Background", L"margin", &ZTDockTheme::margin},
        {L"Separator", L"marginTop", &ZTDockTheme::separatorMarginTop},
        {L"Separator", L"marginBottom", &ZTDockTheme::separatorMarginBottom},
    };
    for (const NumberKey& number : numbers)
        this->*number.field = ZParserINI::GetInt(sections, number.section, number.key, true);
    // Only the exact lower-case word selects stretching; a missing or different value means
    // tiling.
    fillMode = ZParserINI::GetString(sections, L"Background", L"fillMode", true) == L"stretch" ? ThemeFillStretch
                                                                                             : ThemeFillTile;
    ReleaseImages();
    backgroundImage = ZParserINI::GetString(sections, L"Background", L"image", true);
    separatorImage = ZParserINI::GetString(sections, L"Separator", L"image", true);
    indicatorImage = ZParserINI::GetString(sections, L"Indicator", L"image", true);
    poofImage = ZParserINI::GetString(sections, L"Poof", L"image", true);

    backgroundBitmap = LoadImageFile(themeFolder + backgroundImage);
    indicatorBitmaps[0] = LoadImageFile(themeFolder + indicatorImage);
    Gdiplus::Bitmap* indicator = indicatorBitmaps[0].get();
    // Without a usable image the three turned slots stay empty, as ReleaseImages left them.
    if (indicator != nullptr && indicator->GetWidth() != 0 && indicator->GetHeight() != 0) {
        // Seen from the bottom edge of the loaded image, slot 1 has that edge at the top, slot 2
        // at the left and slot 3 at the right. The last two swap the sides: 20 x 10 becomes 10 x
        // 20.
        const Gdiplus::RotateFlipType turns[] = {Gdiplus::Rotate180FlipX, Gdiplus::Rotate270FlipX,
                                                 Gdiplus::Rotate90FlipX};
        for (int i = 0; i < 3; ++i) {
            // RotateFlip changes the bitmap in place, so each direction needs its own copy of the
            // loaded image.
            indicatorBitmaps[i + 1] = CopyToArgbBitmap(*indicator);
            if (indicatorBitmaps[i + 1])
                indicatorBitmaps[i + 1]->RotateFlip(turns[i]);
        }
    }
    poofBitmap = LoadImageFile(themeFolder + poofImage);
}

void ZTDockTheme::SetBackgroundAlpha(int alpha)
{
    if (alpha > 254)
        alpha = 255;
    // An alpha of 300 was cut to 255 above and gives 1.0; 150 gives about 0.59.
    alphaScale = static_cast<float>(alpha) / 255.0f;
    // The brush is cut from the faded copy, so the copy has to be made first.
    ApplyBackgroundAlpha();
    CreatePanelBrush();
}

void ZTDockTheme::ApplyBackgroundAlpha()
{
    if (!backgroundBitmap)
        return;
    const INT width = static_cast<INT>(backgroundBitmap->GetWidth());
    const INT height = static_cast<INT>(backgroundBitmap->GetHeight());
    // Drawing starts from the loaded bitmap each time, so repeated changes of opacity do not
    // multiply. If the new bitmap cannot be made, the earlier copy stays.
    auto redrawn = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    if (redrawn->GetLastStatus() != Gdiplus::Ok)
        return;

    // Only alpha is scaled, colours pass unchanged: at a scale of 0.5 a pixel with alpha 200 ends
    // up with 100.
    Gdiplus::ColorMatrix matrix = {{
        {1, 0, 0, 0, 0},
        {0, 1, 0, 0, 0},
        {0, 0, 1, 0, 0},
        {0, 0, 0, alphaScale, 0},
        {0, 0, 0, 0, 1},
    }};
    imageAttributes = std::make_unique<Gdiplus::ImageAttributes>();
    imageAttributes->SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap);
    {
        // The inner scope destroys the Graphics object before the bitmap it draws on is handed
        // over.
        Gdiplus::Graphics graphics(redrawn.get());
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.DrawImage(backgroundBitmap.get(), Gdiplus::Rect(0, 0, width, height), 0, 0, width, height,
                           Gdiplus::UnitPixel, imageAttributes.get());
    }
    alphaBackgroundBitmap = std::move(redrawn);
}

void ZTDockTheme::CreatePanelBrush()
{
    if (!alphaBackgroundBitmap)
        return;
    const INT width = static_cast<INT>(alphaBackgroundBitmap->GetWidth());
    const INT height = static_cast<INT>(alphaBackgroundBitmap->GetHeight());
    // The old brush goes first, so that an early return below leaves no brush instead of one made
    // from an outdated image.
    panelBrush.reset();
    // The part inside both margins. An image 200 wide with outside margins of 5 and border margins
    // of 10 starts at x = 15 and is 200 - 15 - 15 - 1 = 169 wide.
    const Gdiplus::Rect inside(outsideMarginLeft + borderMarginLeft, outsideMarginTop + borderMarginTop,
                               width - outsideMarginLeft - borderMarginLeft - outsideMarginRight - borderMarginRight - 1,
                               height - outsideMarginTop - borderMarginTop - outsideMarginBottom - borderMarginBottom);
    // GDI+ cannot make a brush of nothing; the painter then fills nothing.
    if (inside.Width <= 0 || inside.Height <= 0)
        return;
    auto brush = std::make_unique<Gdiplus::TextureBrush>(alphaBackgroundBitmap.get(), Gdiplus::WrapModeTile, inside);
    if (brush->GetLastStatus() != Gdiplus::Ok)
        return;
    // The fill mode is handed to GDI+ as a number, so the ThemeFill constants have to keep the
    // values of the wrap modes they stand for.
    brush->SetWrapMode(static_cast<Gdiplus::WrapMode>(fillMode));
    panelBrush = std::move(brush);
}

void ZTDockTheme::ReleaseImages()
{
    panelBrush.reset();
    backgroundBitmap.reset();
    alphaBackgroundBitmap.reset();
    for (auto& indicator : indicatorBitmaps)
        indicator.reset();
    poofBitmap.reset();
}
