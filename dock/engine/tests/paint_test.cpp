// The dock's painted frame, read back pixel by pixel: the frame composed from the painter's
// kept pictures shows what drawing every part with GDI+ shows (at rest, magnified, pressed,
// growing, bouncing and running items, a separator, on every edge, in both qualities), the
// nine-part panel covers its rectangle without a gap at three sizes, and the running
// indicator stays inside the dock's surface; the dock window and the caption window show the
// pictures meant for them, though the one is handed only what changed and the other shows
// captions it kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DockWindowFixture.h"
#include "TestFiles.h"
#include "engine/FrameSurface.h"
#include "engine/IMagnificationAlgorithm.h"
#include "engine/PanelDrawing.h"
#include "engine/PremultipliedImage.h"
#include "engine/ZTDockItemSep.h"
#include "engine/ZTDockWndText.h"
#include "foundation/ImageLoad.h"

namespace tolvane::test {
namespace {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> data;
    uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};

int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// The pixels of a surface, copied out.
Pixels PixelsOf(const FrameSurface& surface)
{
    GdiFlush();
    Pixels out{surface.Width(), surface.Height(), {}};
    out.data.assign(surface.Pixels(), surface.Pixels() + static_cast<size_t>(surface.Width()) * surface.Height());
    return out;
}

// What the frame shows when every part is drawn with GDI+ onto a transparent surface.
Pixels DrawnDirectly(ZTDockWnd& dock, int width, int height)
{
    FrameSurface surface;
    if (!surface.Resize(width, height))
        return Pixels{};
    surface.Clear();
    {
        Gdiplus::Graphics graphics(surface.Dc());
        dock.Render(graphics, width, height);
    }
    return PixelsOf(surface);
}

// What the screen shows where the window lies (a window with per-pixel alpha shows its colours
// there as they are, premultiplied, and no alpha: compare the colours).
Pixels Shown(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    FrameSurface surface;
    if (!surface.Resize(r.right - r.left, r.bottom - r.top))
        return Pixels{};
    HDC screen = GetDC(nullptr);
    BitBlt(surface.Dc(), 0, 0, surface.Width(), surface.Height(), screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return PixelsOf(surface);
}

// The pixels whose colours differ between two pictures of one size (all of them when the sizes
// differ); the first is printed.
int Differing(const Pixels& a, const Pixels& b, bool print = true)
{
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height + 1;
    int differing = 0;
    for (size_t i = 0; i < a.data.size(); ++i) {
        if (((a.data[i] ^ b.data[i]) & 0xFFFFFF) != 0 && differing++ == 0 && print)
            std::printf("first difference at (%d, %d): %08x against %08x\n", static_cast<int>(i) % a.width,
                        static_cast<int>(i) / a.width, a.data[i], b.data[i]);
    }
    return differing;
}

// The pixels of the window on the screen that differ from the expected picture, once the
// window has handled what the system sent it (a window just shown is drawn on the screen only
// then), within a bound.
int DifferingOnceShown(HWND window, const Pixels& expected)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        const Pixels shown = Shown(window);
        const bool last = GetTickCount() - start > 5000;
        const int differing = Differing(shown, expected, last);
        if (differing == 0 || last)
            return differing;
        Sleep(10);
    }
}

Pixels Composed(ZTDockWnd& dock, int width, int height)
{
    const FrameSurface* frame = dock.RenderFrame(width, height);
    return frame ? PixelsOf(*frame) : Pixels{width, height, {}};
}

// The caption as the label draws it, alone on a transparent surface of the window's size.
Pixels CaptionDrawn(ZTDockLabel& label, int width, int height)
{
    FrameSurface surface;
    if (!surface.Resize(width, height))
        return Pixels{};
    surface.Clear();
    {
        Gdiplus::Graphics graphics(surface.Dc());
        label.Draw(graphics);
    }
    return PixelsOf(surface);
}

// An opaque black window over the whole screen, beneath every window a test shows. Where a
// layered window's pixels are fully transparent the screen shows what lies under it: the
// black of a bare X display, or the background of a virtual desktop. Over this window both
// show the window's own premultiplied colours, the picture the tests compare with.
class BlackBackdrop {
public:
    BlackBackdrop()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = L"PaintTestBlackBackdrop";
        RegisterClassW(&windowClass);
        window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, windowClass.lpszClassName, L"", WS_POPUP, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                 windowClass.hInstance, nullptr);
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        UpdateWindow(window);
    }
    ~BlackBackdrop()
    {
        if (window)
            DestroyWindow(window);
    }
    BlackBackdrop(const BlackBackdrop&) = delete;
    BlackBackdrop& operator=(const BlackBackdrop&) = delete;

private:
    HWND window = nullptr;
};

std::string EdgeName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"top", "bottom", "left", "right"};
    return names[info.param / 3];
}

class PaintTest : public DockWindowFixture, public ::testing::WithParamInterface<int> {
protected:
    // One backdrop for all the cases: made before their dock windows, it lies beneath them.
    static void SetUpTestSuite() { backdrop = std::make_unique<BlackBackdrop>(); }
    static void TearDownTestSuite() { backdrop.reset(); }

    void Configure(ZTDockOptions& dockOptions) override { dockOptions.position = GetParam(); }

    void SetUp() override
    {
        DockWindowFixture::SetUp();
        const wchar_t* icons[] = {L"notepad.png", L"registry.png", L"settings.png", L"terminal.png"};
        for (int i = 0; i < dock->count; ++i) {
            const CString path = CString(DOCK_FOLDER) + L"icons/" + icons[i % 4];
            ASSERT_TRUE(dock->GetItem(i)->SetImage(LoadItemImage(path, 128, 128))) << static_cast<const wchar_t*>(path);
        }
        dock->FullLayout(false);
        Reveal();
    }

    RECT Frame()
    {
        RECT r = DockRect();
        OffsetRect(&r, -r.left, -r.top);
        return r;
    }

    // Fully magnified around the item, as the tick lays the row out.
    void MagnifyAround(int index)
    {
        dock->SetHoverState(1);
        dock->zoomSize = dock->MagnifiedSize();
        dock->algorithm->Prepare(dock->zoomSize);
        dock->CopyTargetsToCurrent();
        const ZTDockItem* item = dock->GetItem(index);
        dock->algorithm->LayoutAround(item->target.left + item->target.width / 2, dock->rowStart, dock->rowEnd,
                                      dock->startInset);
    }

    // The composed frame against the one drawn directly: every channel of every pixel within
    // the tolerance (rounding of the blends and of the scaling).
    void ExpectSameFrame(const char* what)
    {
        const RECT r = Frame();
        const Pixels composed = Composed(*dock, r.right, r.bottom);
        const Pixels direct = DrawnDirectly(*dock, r.right, r.bottom);
        ASSERT_EQ(composed.data.size(), direct.data.size()) << what;
        int worst = 0, worstX = 0, worstY = 0, painted = 0;
        for (int y = 0; y < r.bottom; ++y) {
            for (int x = 0; x < r.right; ++x) {
                const uint32_t a = composed.At(x, y), b = direct.At(x, y);
                painted += (b >> 24) != 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const int d = std::abs(Channel(a, shift) - Channel(b, shift));
                    if (d > worst)
                        worst = d, worstX = x, worstY = y;
                }
            }
        }
        EXPECT_GT(painted, 0) << what << ": nothing drawn at all";
        EXPECT_LE(worst, kTolerance) << what << ": at (" << worstX << ", " << worstY << ") composed " << std::hex
                                     << composed.At(worstX, worstY) << ", drawn " << direct.At(worstX, worstY);
    }

    static constexpr int kTolerance = 3;
    static inline std::unique_ptr<BlackBackdrop> backdrop;
};

TEST_P(PaintTest, TheComposedFrameShowsWhatDrawingEveryPartShows)
{
    ExpectSameFrame("at rest");

    MagnifyAround(1);
    ExpectSameFrame("magnified");
    ExpectSameFrame("magnified, composed a second time from the kept pictures");

    Item(0)->pressed = true;
    Item(1)->running = true;
    Item(2)->running = true;
    Item(2)->bounceOffset = 9;
    Item(3)->moveOffset = -7;
    ExpectSameFrame("pressed, running, bouncing and moving items");

    // An item growing in: narrow, drawn as a square.
    Item(3)->keepAspect = true;
    dock->SetItemWidth(13, 3);
    dock->CopyTargetsToCurrent();
    ExpectSameFrame("an item growing in");
    // Pressed while it keeps its aspect and is narrower than tall: the darkened picture goes
    // where the plain one would not, over the whole rectangle, in both painters.
    Item(3)->pressed = true;
    ExpectSameFrame("a pressed item growing in");
    Item(3)->pressed = false;

    options->qualityMode = Gdiplus::InterpolationModeHighQualityBicubic;
    MagnifyAround(2);
    ExpectSameFrame("magnified in high quality");

    // A separator has a picture of its own; the picture of a changed item is made again.
    auto* separator = new ZTDockItemSep(dock.get());
    dock->InsertItem(separator, 2);
    separator->LoadFromSection(nullptr);
    dock->GetItem(0)->SetImage(LoadItemImage(CString(DOCK_FOLDER) + L"icons/home.png", 128, 128));
    dock->FullLayout(false);
    ExpectSameFrame("with a separator and a new picture");
    MagnifyAround(2);
    ExpectSameFrame("with a separator, magnified");
}

TEST_P(PaintTest, TheRunningIndicatorShowsWholeInsideTheDock)
{
    const RECT r = Frame();
    const Pixels without = Composed(*dock, r.right, r.bottom);
    Item(1)->running = true;
    const Pixels with = Composed(*dock, r.right, r.bottom);

    const RECT painted{0, 0, r.right, r.bottom};
    const RECT at = ItemPaintRect(*dock, *Item(1));
    int picture = 0;
    Gdiplus::Rect place;
    ASSERT_TRUE(Item(1)->IndicatorPlace(&painted, at.left, at.top, at.right - at.left, at.bottom - at.top, picture,
                                        place));
    // Every clearly visible pixel of the indicator (it fades out at its ends) changes the
    // frame where it belongs: none lies beyond the surface, cut off by the screen edge.
    const PremultipliedImage indicator =
        PremultipliedImage::FromBitmap(dock->theme->indicatorBitmaps[picture].get());
    int visible = 0, missing = 0;
    for (int y = 0; y < indicator.Height(); ++y) {
        for (int x = 0; x < indicator.Width(); ++x) {
            if ((indicator.Row(y)[x] >> 24) < 64)
                continue;
            ++visible;
            const int fx = place.X + x, fy = place.Y + y;
            const bool inside = fx >= 0 && fy >= 0 && fx < r.right && fy < r.bottom;
            if (!inside || with.At(fx, fy) == without.At(fx, fy))
                ++missing;
        }
    }
    EXPECT_GT(visible, 0);
    EXPECT_EQ(missing, 0) << "of " << visible << " indicator pixels";
}

TEST_P(PaintTest, TheWindowShowsEveryFrameThoughOnlyTheChangedPartIsHandedOver)
{
    const RECT r = Frame();
    RECT dockRect = DockRect();
    auto expectShown = [&](const char* what) {
        ASSERT_TRUE(dock->Paint(&dockRect));
        const Pixels composed = Composed(*dock, r.right, r.bottom); // the same layout again
        EXPECT_EQ(DifferingOnceShown(dock->m_hWnd, composed), 0) << what;
    };
    expectShown("at rest");
    MagnifyAround(0);
    expectShown("magnified at the first item");
    MagnifyAround(3);
    expectShown("magnified at the last item");
    Item(2)->pressed = true;
    expectShown("an item pressed");
    Item(2)->pressed = false;
    Item(1)->running = true;
    expectShown("an item running");
    dock->SetHoverState(0);
    dock->zoomSize = options->smallSize;
    dock->algorithm->Prepare(dock->zoomSize);
    dock->CopyTargetsToCurrent();
    dock->FullLayout(false);
    dockRect = DockRect();
    expectShown("at rest again");
}

TEST_P(PaintTest, TheCaptionWindowShowsTheCaptionOfTheItemUnderThePointer)
{
    auto* caption = dynamic_cast<ZTDockWndText*>(dock->label);
    ASSERT_NE(caption, nullptr);
    MagnifyAround(1);
    auto expectCaption = [&](int index, const char* what) {
        ASSERT_TRUE(caption->ShowFor(Item(index), true, true)) << what;
        caption->SetShown(true);
        RECT r{};
        GetWindowRect(caption->m_hWnd, &r);
        ASSERT_GT(r.right - r.left, 5) << what;
        const Pixels drawn = CaptionDrawn(*caption, r.right - r.left, r.bottom - r.top);
        EXPECT_EQ(DifferingOnceShown(caption->m_hWnd, drawn), 0) << what;
    };
    expectCaption(1, "first item");
    expectCaption(2, "another item");
    expectCaption(1, "back at the first item");
    // Same names and sizes, other colours: not the pictures shown before.
    options->colorLabel = RGB(255, 40, 40);
    options->colorEdge = RGB(20, 20, 200);
    caption->UpdateColors();
    expectCaption(1, "the first item in new colours");
    expectCaption(2, "the other item in new colours");
    // A new font style (bold off) makes another picture of the same text.
    options->bold = !options->bold;
    caption->UpdateFontStyle();
    caption->Measure();
    caption->SetItem(nullptr);
    expectCaption(1, "the first item in another style");
}

// A theme whose background is opaque everywhere: any gap between the nine parts shows as a
// pixel of the panel's rectangle that is not fully opaque.
class PanelTest : public PaintTest {
protected:
    void LoadOpaqueTheme(const char* fillMode)
    {
        std::unique_ptr<Gdiplus::Bitmap> picture(new Gdiplus::Bitmap(64, 64, PixelFormat32bppARGB));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                picture->SetPixel(x, y, Gdiplus::Color(255, static_cast<BYTE>(x * 4), static_cast<BYTE>(y * 4), 90));
        ASSERT_TRUE(SavePng(*picture, folder / L"background.png"));
        const std::string conf = std::string("[Background]\nimage = background.png\nmargin = 4\n"
                                             "outsideMarginLeft = 2\noutsideMarginTop = 3\n"
                                             "outsideMarginRight = 1\noutsideMarginBottom = 2\n"
                                             "borderMarginLeft = 12\nborderMarginTop = 9\n"
                                             "borderMarginRight = 11\nborderMarginBottom = 10\nfillMode = ") +
                                 fillMode + "\n";
        folder.WriteText(L"theme.conf", conf.c_str());
        ASSERT_TRUE(dock->theme->Load(*options, (folder / L"theme.conf").c_str()));
        dock->theme->SetBackgroundAlpha(255);
    }

    TempFolder folder;
};

TEST_P(PanelTest, TheNinePartsCoverThePanelWithoutAGap)
{
    dock->fillMouseStrip = false;
    for (const char* fillMode : {"tile", "stretch"}) {
        LoadOpaqueTheme(fillMode);
        for (int small : {32, 48, 64}) {
            options->smallSize = small;
            options->magnifySize = small * 2;
            dock->FullLayout(true);
            const RECT r = Frame();
            const int start = dock->HalfGrowthRoom() + dock->rowStart - dock->startInset;
            const int length = dock->startInset + dock->rowEnd + dock->endInset - dock->rowStart;
            RECT panel{};
            switch (dock->position / 3) {
            case 0: panel = RECT{start, 0, start + length, dock->normalThickness}; break;
            case 1: panel = RECT{start, r.bottom - dock->normalThickness, start + length, r.bottom}; break;
            case 2: panel = RECT{0, start, dock->normalThickness, start + length}; break;
            default: panel = RECT{r.right - dock->normalThickness, start, r.right, start + length}; break;
            }
            for (const bool composed : {true, false}) {
                const Pixels frame = composed ? Composed(*dock, r.right, r.bottom) : DrawnDirectly(*dock, r.right, r.bottom);
                int gaps = 0, spilled = 0, firstGapX = -1, firstGapY = -1;
                for (int y = 0; y < r.bottom; ++y) {
                    for (int x = 0; x < r.right; ++x) {
                        const uint32_t alpha = frame.At(x, y) >> 24;
                        const POINT p{x, y};
                        if (PtInRect(&panel, p)) {
                            if (alpha != 255 && gaps++ == 0)
                                firstGapX = x, firstGapY = y;
                        } else if (alpha != 0) {
                            ++spilled;
                        }
                    }
                }
                EXPECT_EQ(gaps, 0) << fillMode << ", small size " << small << (composed ? ", composed" : ", drawn")
                                   << ": first gap at (" << firstGapX << ", " << firstGapY << ")";
                EXPECT_EQ(spilled, 0) << fillMode << ", small size " << small;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BottomAndRight, PanelTest, ::testing::Values(4, 10), EdgeName);

// The shipped theme's panel, where it stands in the frame at rest and magnified: no seam where
// the centre meets the edge parts and no stripe inside the centre. Neighbouring pixels there
// differ by a few steps of the picture's gradient at most.
TEST_P(PaintTest, TheShippedPanelShowsNoSeamOrStripe)
{
    const ZTDockTheme& theme = *dock->theme;
    const int L = theme.outsideMarginLeft + theme.borderMarginLeft;
    const int T = theme.outsideMarginTop + theme.borderMarginTop;
    const int R = theme.outsideMarginRight + theme.borderMarginRight;
    const int B = theme.outsideMarginBottom + theme.borderMarginBottom;
    auto differ = [](uint32_t a, uint32_t b) {
        int most = 0;
        for (int shift : {0, 8, 16, 24})
            most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
        return most;
    };
    for (bool magnified : {false, true}) {
        if (magnified)
            MagnifyAround(1);
        const RECT r = Frame();
        const int start = dock->HalfGrowthRoom() + dock->rowStart - dock->startInset;
        const int length = dock->startInset + dock->rowEnd + dock->endInset - dock->rowStart;
        const int thickness = dock->normalThickness;
        int x = 0, y = 0, w = 0, h = 0;
        switch (dock->position / 3) {
        case 0: x = start, y = 0, w = length, h = thickness; break;
        case 1: x = start, y = r.bottom - thickness, w = length, h = thickness; break;
        case 2: x = 0, y = start, w = thickness, h = length; break;
        default: x = r.right - thickness, y = start, w = thickness, h = length; break;
        }
        const PremultipliedImage panel = PanelPicture(theme, x, y, w, h);
        ASSERT_EQ(panel.Width(), w);
        int worst = 0, worstX = -1, worstY = -1;
        auto compare = [&](int ax, int ay, int bx, int by) {
            const int d = differ(panel.Row(ay)[ax], panel.Row(by)[bx]);
            if (d > worst)
                worst = d, worstX = bx, worstY = by;
        };
        for (int row = T; row < h - B; ++row) {
            compare(L - 1, row, L, row);         // left edge part | centre
            compare(w - R - 1, row, w - R, row); // centre | right edge part
        }
        for (int column = L; column < w - R; ++column) {
            compare(column, T - 1, column, T); // top edge part above the centre
            compare(column, h - B - 1, column, h - B);
            for (int row = T; row + 1 < h - B; ++row)
                compare(column, row, column, row + 1); // inside the centre
        }
        EXPECT_LE(worst, 4) << (magnified ? "magnified" : "at rest") << ": a step of " << worst << " at (" << worstX
                            << ", " << worstY << ") of a " << w << " x " << h << " panel";
    }
}

// Every magnified frame has a panel of another length; it is made from the theme's picture as
// read at the layout, not read anew (a theme's picture may be thousands of pixels a side). The
// picture held locked meanwhile cannot be read: a frame that tried would show no panel.
TEST_P(PaintTest, MagnifiedFramesMakeThePanelWithoutReadingTheThemePictureAgain)
{
    RECT r = Frame();
    Composed(*dock, r.right, r.bottom);
    Gdiplus::Bitmap* picture = dock->theme->alphaBackgroundBitmap.get();
    ASSERT_NE(picture, nullptr);
    Gdiplus::Rect all(0, 0, static_cast<INT>(picture->GetWidth()), static_cast<INT>(picture->GetHeight()));
    Gdiplus::BitmapData data{};
    ASSERT_EQ(Gdiplus::Ok, picture->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data));
    for (int index : {0, 1, 2}) {
        MagnifyAround(index);
        r = Frame();
        const Pixels frame = Composed(*dock, r.right, r.bottom);
        // The middle of the panel's start cap, where no item lies.
        const int start = dock->HalfGrowthRoom() + dock->rowStart - dock->startInset + 2;
        const int across = dock->normalThickness / 2;
        POINT at{};
        switch (dock->position / 3) {
        case 0: at = POINT{start, across}; break;
        case 1: at = POINT{start, r.bottom - across}; break;
        case 2: at = POINT{across, start}; break;
        default: at = POINT{r.right - across, start}; break;
        }
        ASSERT_EQ(frame.width, r.right);
        EXPECT_GT(frame.At(at.x, at.y) >> 24, 100u) << "magnified around item " << index << ", at (" << at.x << ", "
                                                    << at.y << ")";
    }
    picture->UnlockBits(&data);
}

INSTANTIATE_TEST_SUITE_P(EveryEdge, PaintTest, ::testing::Values(4, 1, 7, 10), EdgeName);

} // namespace
} // namespace tolvane::test
