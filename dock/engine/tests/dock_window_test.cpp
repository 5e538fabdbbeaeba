// The dock window over the shipped data: its creation (class, title, styles, user data,
// icon, rectangle, auxiliary windows), the effect plug-in found from another current folder,
// and the render step into a caller's surface (the strip, the panel and the items).
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <memory>

#include "GdiplusTestEnvironment.h"
#include "ShippedOptionsDockFixture.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockLabel.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"
#include "kit/Module.h"

namespace {

class DockWindowTest : public tolvane::test::ShippedOptionsDockFixture<ZTDockWnd> {
protected:
    void SetUp() override
    {
        ShippedOptionsDockFixture::SetUp();
        if (HasFatalFailure())
            return;
        options->useMinMaxEffect = true;
        // Started from elsewhere: the plug-in must still be found.
        SetCurrentDirectoryW(L"C:\\");
        dock = std::make_unique<ZTDockWnd>(options.get(), nullptr);
        dock->screenSource = [] { return RECT{0, 0, 1280, 1024}; };
    }
};

TEST_F(DockWindowTest, CreationMakesTheLayeredWindowAndItsParts)
{
    ASSERT_TRUE(dock->Init());
    HWND window = dock->m_hWnd;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    EXPECT_STREQ(name, L"ZTDockClass");
    CString title;
    EXPECT_EQ(dock->GetText(title, nullptr), 7);
    EXPECT_STREQ(title, L"Tolvane");
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), 0x94000000u);
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TOOLWINDOW), static_cast<DWORD>(WS_EX_LAYERED | WS_EX_TOOLWINDOW));
    EXPECT_EQ((exStyle & WS_EX_TOPMOST) != 0, options->alwaysOnTop);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 0);
    EXPECT_EQ(GetClassLongW(window, GCL_STYLE) & (CS_DBLCLKS | CS_NOCLOSE),
              static_cast<DWORD>(CS_DBLCLKS | CS_NOCLOSE));

    RECT expected;
    dock->GetDockRect(&expected);
    RECT actual;
    GetWindowRect(window, &actual);
    EXPECT_TRUE(EqualRect(&expected, &actual));

    ASSERT_NE(dock->label, nullptr);
    ASSERT_NE(dock->dragItem, nullptr);
    HWND dragWindow = dock->dragItem->GetWindowHandle();
    ASSERT_NE(dragWindow, nullptr);
    EXPECT_EQ(GetWindow(dragWindow, GW_OWNER), window);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(dragWindow, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
              static_cast<DWORD>(WS_POPUP | WS_DISABLED));
    ASSERT_NE(dock->GetEffectWindow(), nullptr);
    EXPECT_TRUE(dock->GetEffectWindow()->HasPlugin()) << "the plug-in comes from the program's folder";
}

// Draws into a fresh 32-bit surface and answers its pixels, top row first.
template <class Draw>
std::vector<DWORD> DrawPixels(int w, int h, Draw draw)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP surface = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, surface);
    {
        Gdiplus::Graphics graphics(dc);
        draw(graphics);
    }
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + w * h);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(surface);
    return pixels;
}

std::vector<DWORD> RenderPixels(ZTDockWnd& dock, int w, int h)
{
    return DrawPixels(w, h, [&](Gdiplus::Graphics& graphics) { dock.Render(graphics, w, h); });
}

TEST_F(DockWindowTest, RenderStripPanelAndItems)
{
    RECT rect;
    dock->GetDockRect(&rect);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // Without the panel and items only the strip remains: alpha 1 over the row, 0 elsewhere;
    // where layered windows take the mouse at any alpha there is no strip.
    dock->theme->alphaBackgroundBitmap.reset();
    std::vector<ZTDockItem*> saved;
    saved.swap(dock->items);
    const int grow = dock->HalfGrowthRoom();
    const int across = dock->zoomSize + dock->edgeInset;
    for (bool fill : {true, false}) {
        dock->fillMouseStrip = fill;
        const std::vector<DWORD> strip = RenderPixels(*dock, w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool inStrip = fill && x >= dock->rowStart + grow && x < dock->rowEnd + grow && y >= h - across;
                ASSERT_EQ(strip[y * w + x] >> 24, inStrip ? 1u : 0u) << x << "," << y << " fill " << fill;
            }
        }
    }
    dock->items.swap(saved);
    // With the theme's panel and the sample items the row is drawn.
    ZTDockOptions fresh;
    fresh.appFolder = DOCK_FOLDER;
    ASSERT_TRUE(fresh.Load());
    ZTDockWnd themed(&fresh, nullptr);
    themed.screenSource = [] { return RECT{0, 0, 1280, 1024}; };
    themed.InitItems();
    const std::vector<DWORD> full = RenderPixels(themed, w, h);
    int drawn = 0;
    for (DWORD p : full)
        drawn += (p >> 24) > 1;
    EXPECT_GT(drawn, themed.normalLength * themed.options->smallSize / 2);
}

// A 30 x 30 theme picture with one colour per region of its 10-pixel margins.
Gdiplus::Bitmap* NinePartPicture(const DWORD (&colours)[3][3])
{
    auto* picture = new Gdiplus::Bitmap(30, 30, PixelFormat32bppARGB);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            picture->SetPixel(x, y, Gdiplus::Color(colours[y / 10][x / 10]));
    return picture;
}

TEST_F(DockWindowTest, NinePartBackgroundPutsEachRegionInItsPlace)
{
    const DWORD colours[3][3] = {{0xFF100000, 0xFF200000, 0xFF300000},
                                 {0xFF001000, 0xFF002000, 0xFF003000},
                                 {0xFF000010, 0xFF000020, 0xFF000030}};
    ZTDockTheme& theme = *dock->theme;
    theme.alphaBackgroundBitmap.reset(NinePartPicture(colours));
    theme.outsideMarginLeft = theme.outsideMarginTop = theme.outsideMarginRight = theme.outsideMarginBottom = 0;
    theme.borderMarginLeft = theme.borderMarginTop = theme.borderMarginRight = theme.borderMarginBottom = 10;
    theme.fillMode = ThemeFillStretch;
    const int w = 100, h = 50;
    const std::vector<DWORD> pixels = DrawPixels(w, h, [&](Gdiplus::Graphics& graphics) {
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        dock->DrawBackground(graphics, 0, 0, w, h);
    });
    auto at = [&](int x, int y) { return pixels[y * w + x]; };
    // Columns at x 5, 50, 94; rows at y 5, 25 and the bottom band. Every part meets its
    // neighbours: the bottom corners start where the bottom band does and reach the last row.
    const int xs[3] = {5, 50, 94};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(at(xs[column], 5), colours[0][column]) << column;
        EXPECT_EQ(at(xs[column], 25), colours[1][column]) << column;
        EXPECT_EQ(at(xs[column], 44), colours[2][column]) << column;
        EXPECT_EQ(at(xs[column], 39), colours[1][column]) << column;
        EXPECT_EQ(at(xs[column], 40), colours[2][column]) << column;
        EXPECT_EQ(at(xs[column], 49), colours[2][column]) << column;
    }
    EXPECT_EQ(at(50, 49), colours[2][1]);
}

} // namespace
