// Theme model: the Default fallback, fill mode, background opacity, the panel brush and the
// indicator's four orientations.
#include <gtest/gtest.h>

#include <tuple>

#include "PatternImages.h"
#include "PrintCString.h"
#include "TestFiles.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace {

// Full alpha in the source means that a scaled pixel's alpha equals the background alpha that was
// set.
const Gdiplus::Color kOpaqueRed(255, 200, 0, 0);

// A program folder with a "themes" folder; each theme is written on demand.
class ThemeFolder {
public:
    ThemeFolder() : folder(L"theme")
    {
        // CreateDirectoryW makes only the last folder of a path, so this one must exist before
        // AddTheme can add a theme below it.
        CreateDirectoryW((folder / L"themes").c_str(), nullptr);
        CString app(folder.Base().c_str());
        // The program folder uses forward slashes and keeps its trailing one, so "themes/" can be
        // appended directly.
        app.Replace(L'\\', L'/');
        options.appFolder = app;
    }

    // Writes themes/<name>/ with an optional theme.conf and solid PNGs of the given sizes.
    CString AddTheme(const wchar_t* name, const std::wstring* conf, std::initializer_list<std::tuple<const wchar_t*, int, int>> images)
    {
        const std::wstring dir = folder / (std::wstring(L"themes\\") + name);
        // The result is ignored on purpose of reuse: adding the same name again keeps the folder
        // and the images already in it.
        CreateDirectoryW(dir.c_str(), nullptr);
        // With a null conf no file is written, yet the returned path still names theme.conf, which
        // is how a theme without one is loaded.
        if (conf != nullptr)
            testfiles::WriteBytes(dir + L"\\theme.conf", testfiles::Utf16Le(*conf));
        for (const auto& [file, width, height] : images)
            testimages::WriteSolidPng(dir + L"\\" + file, width, height, kOpaqueRed);
        return options.appFolder + L"themes/" + name + L"/theme.conf";
    }

    testfiles::ScratchFolder folder;
    ZTDockOptions options;
};

// The settings land inside the [Background] section and each must end with a newline, or the
// [Indicator] header would join the last of them. The image names are always present; a test
// decides which images exist by writing the files.
std::wstring Background(const std::wstring& settings)
{
    return L"[Background]\nimage = bg.png\n" + settings + L"[Indicator]\nimage = ind.png\n[Poof]\nimage = poof.png\n";
}

} // namespace

TEST(ThemeTest, FolderWithoutThemeFileTakesDefaultValuesAndItsOwnImages)
{
    ThemeFolder app;
    const std::wstring defaults = Background(L"borderMarginLeft = 3\nmargin = 4\n") + L"[Separator]\nmarginTop = 2\n";
    // The two backgrounds differ in size, so the width of 30 checked below proves that the image
    // came from Mine and not from Default.
    app.AddTheme(L"Default", &defaults, {{L"bg.png", 50, 50}});
    const CString path = app.AddTheme(L"Mine", nullptr, {{L"bg.png", 30, 10}});

    ZTDockTheme theme;
    ASSERT_TRUE(theme.Load(app.options, path));
    EXPECT_EQ(3, theme.borderMarginLeft);
    EXPECT_EQ(4, theme.margin);
    EXPECT_EQ(2, theme.separatorMarginTop);
    EXPECT_EQ(app.options.appFolder + L"themes/Mine/", theme.themeFolder);
    ASSERT_TRUE(theme.backgroundBitmap);
    EXPECT_EQ(30u, theme.backgroundBitmap->GetWidth());
}

TEST(ThemeTest, FillModeIsStretchOnlyForTheExactWord)
{
    struct Case {
        const wchar_t* value;
        int fillMode;
    };
    // The match is case-sensitive, and an empty or unknown word gives 0, the same as tiling.
    for (const Case& c : {Case{L"stretch", 4}, Case{L"Stretch", 0}, Case{L"", 0}, Case{L"tile", 0}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.value)));
        ThemeFolder app;
        const std::wstring conf = Background(std::wstring(L"fillMode = ") + c.value + L"\n");
        ZTDockTheme theme;
        ASSERT_TRUE(theme.Load(app.options, app.AddTheme(L"Fill", &conf, {{L"bg.png", 20, 20}})));
        EXPECT_EQ(c.fillMode, theme.fillMode);
        theme.SetBackgroundAlpha(255);
        ASSERT_TRUE(theme.panelBrush);
        // Fill mode 4 goes with a clamped brush and 0 with a tiled one.
        EXPECT_EQ(c.fillMode == 4 ? Gdiplus::WrapModeClamp : Gdiplus::WrapModeTile, theme.panelBrush->GetWrapMode());
    }
}

TEST(ThemeTest, BackgroundAlphaScalesTheOpacity)
{
    ThemeFolder app;
    const std::wstring conf = Background(L"");
    ZTDockTheme theme;
    ASSERT_TRUE(theme.Load(app.options, app.AddTheme(L"Alpha", &conf, {{L"bg.png", 16, 16}})));

    struct Case {
        int alpha;
        float scale;
        int pixelAlpha;
    };
    // Values above 255 are clamped, so 300 gives scale 1. The order matters because one theme
    // serves all cases: 128 follows 0, so scaling the previous result instead of the original
    // image would leave the pixel at alpha 0.
    for (const Case& c : {Case{300, 1.0f, 255}, Case{0, 0.0f, 0}, Case{128, 128 / 255.0f, 128}}) {
        SCOPED_TRACE(c.alpha);
        theme.SetBackgroundAlpha(c.alpha);
        EXPECT_FLOAT_EQ(c.scale, theme.alphaScale);
        ASSERT_TRUE(theme.alphaBackgroundBitmap);
        Gdiplus::Color pixel;
        theme.alphaBackgroundBitmap->GetPixel(8, 8, &pixel);
        // 255 x 128 / 255 is 128; the tolerance of 1 allows for rounding.
        EXPECT_NEAR(c.pixelAlpha, pixel.GetA(), 1);
    }
}

TEST(ThemeTest, PanelBrushCoversTheInsideLessOnePixelOfWidth)
{
    // The background's pixels tell their position; filling with the tiled brush shows which
    // rectangle of it the brush repeats.
    struct Case {
        const char* name;
        std::wstring margins;
        bool brush;
        int x, y, width, height;
    };
    // The image is 100 by 40. In the second case x is 2 + 3 = 5, y is 1, the width is 100 - 5 - 4
    // - 1 = 90 and the height is 40 - 1 - 9 = 30. A left margin of 99 leaves 100 - 99 - 1 = 0
    // columns, and 20 + 20 leaves no rows, so neither gives a brush.
    const Case cases[] = {
        {"no margins", L"", true, 0, 0, 99, 40},
        {"border and outside margins", L"outsideMarginLeft = 2\nborderMarginLeft = 3\nborderMarginRight = 4\n"
                                       L"outsideMarginTop = 1\nborderMarginBottom = 9\n", true, 5, 1, 90, 30},
        {"margins wider than the image", L"borderMarginLeft = 60\nborderMarginRight = 60\n", false},
        {"no width left", L"borderMarginLeft = 99\n", false},
        {"no height left", L"outsideMarginTop = 20\nborderMarginBottom = 20\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThemeFolder app;
        const std::wstring conf = Background(c.margins);
        const CString path = app.AddTheme(L"Brush", &conf, {});
        // The gradient must be on disk before Load. At this size the largest values are 2 x 99 =
        // 198 and 5 x 39 = 195, so no channel wraps and each position stays unique.
        ASSERT_TRUE(testimages::WriteGradientPng(app.folder / L"themes\\Brush\\bg.png", 100, 40));
        ZTDockTheme theme;
        ASSERT_TRUE(theme.Load(app.options, path));
        theme.SetBackgroundAlpha(255);
        ASSERT_EQ(c.brush, theme.panelBrush != nullptr);
        if (!c.brush)
            continue;
        // Large enough for more than two repeats in both directions, so a wrong period shows up as
        // well as a wrong origin.
        Gdiplus::Bitmap filled(250, 100, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics graphics(&filled);
            graphics.FillRectangle(theme.panelBrush.get(), 0, 0, 250, 100);
        }
        Gdiplus::Color pixel;
        for (int d = 0; d < 250; ++d) {
            filled.GetPixel(d, 0, &pixel);
            // With x 5 and width 90, column 95 is column 5 of the second repeat, so it shows image
            // column 10 and red 20.
            ASSERT_EQ(2 * (c.x + d % c.width), pixel.GetR()) << "column " << d;
        }
        for (int e = 0; e < 100; ++e) {
            filled.GetPixel(0, e, &pixel);
            ASSERT_EQ(5 * (c.y + e % c.height), pixel.GetG()) << "row " << e;
        }
    }
}

TEST(ThemeTest, IndicatorComesInFourOrientations)
{
    ThemeFolder app;
    const std::wstring conf = Background(L"");
    ZTDockTheme theme;
    ASSERT_TRUE(theme.Load(app.options, app.AddTheme(L"Indicator", &conf, {{L"ind.png", 10, 20}})));
    // The image is deliberately not square: the first two bitmaps keep 10 by 20 and the last two
    // swap the sides. Only size and format are checked, not which way each one points.
    const UINT sizes[4][2] = {{10, 20}, {10, 20}, {20, 10}, {20, 10}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(theme.indicatorBitmaps[i]);
        EXPECT_EQ(sizes[i][0], theme.indicatorBitmaps[i]->GetWidth());
        EXPECT_EQ(sizes[i][1], theme.indicatorBitmaps[i]->GetHeight());
        EXPECT_EQ(PixelFormat32bppARGB, theme.indicatorBitmaps[i]->GetPixelFormat());
    }

    ZTDockTheme missing;
    // The conf names ind.png and poof.png but neither file exists; loading still succeeds and
    // leaves those bitmaps null.
    ASSERT_TRUE(missing.Load(app.options, app.AddTheme(L"NoIndicator", &conf, {{L"bg.png", 10, 10}})));
    for (const auto& indicator : missing.indicatorBitmaps)
        EXPECT_FALSE(indicator);
    EXPECT_FALSE(missing.poofBitmap);
}

TEST(ThemeTest, ParseErrorChangesNothing)
{
    ThemeFolder app;
    const std::wstring good = Background(L"margin = 6\n");
    // The valid margin comes before the unclosed header, so a loader that applied values while
    // parsing would leave 9 instead of 6.
    const std::wstring broken = L"[Background]\nmargin = 9\n[broken\n";
    ZTDockTheme theme;
    ASSERT_TRUE(theme.Load(app.options, app.AddTheme(L"Good", &good, {{L"bg.png", 12, 12}})));
    // Kept only to compare addresses; the theme still owns the bitmap.
    Gdiplus::Bitmap* background = theme.backgroundBitmap.get();
    const CString folder = theme.themeFolder;

    EXPECT_FALSE(theme.Load(app.options, app.AddTheme(L"Broken", &broken, {{L"bg.png", 30, 30}})));
    EXPECT_EQ(6, theme.margin);
    EXPECT_EQ(folder, theme.themeFolder);
    EXPECT_EQ(background, theme.backgroundBitmap.get());
    // A later good load still works after the failed one.
    EXPECT_TRUE(theme.Load(app.options, app.AddTheme(L"Good", &good, {})));
}
