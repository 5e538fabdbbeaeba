// Pellam.dll as the dock's effect host drives it: bound by name in a process that started
// GDI+, animating an 800 x 600 window onto a dock item, with every frame released the way
// the host releases frames made by another module.
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "GdiplusTestEnvironment.h"
#include "brindle/ForeignImage.h"
#include "pellam/EffectPluginInterface.h"

namespace {

// Frames are allocated inside the plug-in, so the deleter goes through the foreign release instead
// of a plain delete, which would run the class's own destructor.
struct FrameRelease {
    void operator()(Gdiplus::Bitmap* frame) const { brindle::ReleaseForeignImage(frame); }
};
using Frame = std::unique_ptr<Gdiplus::Bitmap, FrameRelease>;

// One call of EffectNextStep and everything it handed back.
struct StepResult {
    int result;
    Frame frame;
    BYTE alpha;
    RECT rectangle;
    float percent;
};

// Loads the library, binds its exports and makes a window and a snapshot afresh for each test, so
// no test depends on the state another one left.
class PellamPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibraryW(PELLAM_DLL_PATH);
        ASSERT_NE(m_library, nullptr);
        // The detour through void* keeps compilers from warning about a cast between unrelated
        // function types.
        m_create = reinterpret_cast<EffectCreateFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_library, kEffectCreateExport)));
        m_nextStep = reinterpret_cast<EffectNextStepFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_library, kEffectNextStepExport)));
        m_destroy = reinterpret_cast<EffectDestroyFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_library, kEffectDestroyExport)));
        m_displayName = reinterpret_cast<EffectGetDisplayNameFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_library, kEffectGetDisplayNameExport)));
        // A fatal failure in SetUp skips the test body but TearDown still runs, which is why
        // TearDown checks the window and the library for null.
        ASSERT_TRUE(m_create && m_nextStep && m_destroy && m_displayName);

        // A message-only window is never shown, yet it has a rectangle: 100 + 800 and 50 + 600
        // make it (100, 50, 900, 650), the start of the animations.
        m_window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 50, 800, 600, HWND_MESSAGE, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        // A tenth of the window's size with the same 4:3 shape. One solid opaque colour stays the
        // same under any blend of inner pixels, so a test can compare it exactly.
        m_snapshot = std::make_unique<Gdiplus::Bitmap>(80, 60, PixelFormat32bppARGB);
        Gdiplus::Graphics(m_snapshot.get()).Clear(Gdiplus::Color(255, 200, 0, 0));
    }

    void TearDown() override {
        m_snapshot.reset();
        if (m_window != nullptr)
            DestroyWindow(m_window);
        if (m_library != nullptr)
            FreeLibrary(m_library);  // after every frame is gone: frames need no code of the plug-in
    }

    // Makes one call with every output requested. The raw frame goes straight into its owner, so a
    // later failed assertion in the test cannot leak it.
    StepResult Step(EffectHandle handle, const int target[4]) {
        StepResult step{};
        Gdiplus::Bitmap* frame = nullptr;
        step.result = m_nextStep(handle, &frame, &step.alpha, target, &step.rectangle, &step.percent);
        step.frame.reset(frame);
        return step;
    }

    HMODULE m_library = nullptr;
    EffectCreateFunction m_create = nullptr;
    EffectNextStepFunction m_nextStep = nullptr;
    EffectDestroyFunction m_destroy = nullptr;
    EffectGetDisplayNameFunction m_displayName = nullptr;
    HWND m_window = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> m_snapshot;
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The window at (100, 50, 900, 650) travels onto a 48 x 48 item at (500, 900), whose fitted
// rectangle is (500, 906, 548, 942); call k shows the rectangle (k - 1) / 8 of the way.
TEST_F(PellamPlugin, EightCallsShrinkFadeAndTravelOntoTheItem) {
    struct Expected {
        RECT rectangle;
        BYTE alpha;
        float percent;
        int result;
    };
    // Second row: left 100 + 400 / 8 = 150, top 50 + 856 / 8 = 157, right 900 - 352 / 8 = 856, and
    // bottom 650 + 292 / 8 = 686, the half pixel cut off. Alpha drops after the third and the
    // sixth call, because it depends on step / 3.
    const Expected calls[] = {
        {{100, 50, 900, 650}, 255, 12.5f, 1}, {{150, 157, 856, 686}, 255, 25.0f, 1},
        {{200, 264, 812, 723}, 255, 37.5f, 1}, {{250, 371, 768, 759}, 223, 50.0f, 1},
        {{300, 478, 724, 796}, 223, 62.5f, 1}, {{350, 585, 680, 832}, 223, 75.0f, 1},
        {{400, 692, 636, 869}, 191, 87.5f, 1}, {{450, 799, 592, 905}, 191, 100.0f, 0},
        // A call after the last still gives a frame: the fitted target itself.
        {{500, 906, 548, 942}, 191, 112.5f, 0},
    };
    const int target[4] = {500, 900, 48, 48};
    // The plug-in ignores the edge and the reserved value, so the 1 and 0.0 passed here do not
    // affect the result.
    EffectHandle handle = m_create(m_window, m_snapshot.get(), 1, 0.0f);
    ASSERT_NE(handle, nullptr);
    int call = 1;
    for (const Expected& expected : calls) {
        SCOPED_TRACE(call++);
        StepResult step = Step(handle, target);
        EXPECT_EQ(step.result, expected.result);
        EXPECT_EQ(step.alpha, expected.alpha);
        EXPECT_FLOAT_EQ(step.percent, expected.percent);
        EXPECT_TRUE(SameRect(step.rectangle, expected.rectangle))
            << step.rectangle.left << "," << step.rectangle.top << "," << step.rectangle.right << ","
            << step.rectangle.bottom;
        // Fatal, because the checks below dereference the frame.
        ASSERT_NE(step.frame, nullptr);
        EXPECT_EQ(step.frame->GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(step.frame->GetWidth(), UINT(expected.rectangle.right - expected.rectangle.left));
        EXPECT_EQ(step.frame->GetHeight(), UINT(expected.rectangle.bottom - expected.rectangle.top));
        EXPECT_EQ(step.frame->GetPixelFormat(), PixelFormat32bppARGB);
        // The snapshot is drawn over the whole frame (compare away from the resampled edges).
        Gdiplus::Color centre;
        // Near the right and bottom edges an enlarged frame blends with the transparent area
        // outside the snapshot, so only the centre is sure to keep the pure colour.
        step.frame->GetPixel(step.frame->GetWidth() / 2, step.frame->GetHeight() / 2, &centre);
        EXPECT_EQ(centre.GetValue(), Gdiplus::Color(255, 200, 0, 0).GetValue());
    }
    m_destroy(handle);
}

// A window-like picture with detail: a gradient body, a title bar, text-like stripes, a
// half-transparent panel and a fully transparent corner.
std::unique_ptr<Gdiplus::Bitmap> DetailedSnapshot(int width, int height, Gdiplus::PixelFormat format) {
    auto snapshot = std::make_unique<Gdiplus::Bitmap>(width, height, format);
    Gdiplus::Graphics graphics(snapshot.get());
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    // The gradient runs across both axes, so a sampling point that is slightly off shows up as a
    // colour difference.
    Gdiplus::LinearGradientBrush body(Gdiplus::Point(0, 0), Gdiplus::Point(width, height),
                                      Gdiplus::Color(255, 40, 90, 160), Gdiplus::Color(255, 240, 220, 30));
    graphics.FillRectangle(&body, 0, 0, width, height);
    Gdiplus::SolidBrush title(Gdiplus::Color(255, 10, 36, 106));
    graphics.FillRectangle(&title, 0, 0, width, height / 12);
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 0, 0, 0));
    // Dark stripes 14 x 3 pixels, repeated every 19 columns and 9 rows, give hard edges where
    // wrong weights show most. The loop conditions keep each stripe wholly inside the picture.
    for (int y = height / 6; y + 3 < height; y += 9)
        for (int x = 5; x + 14 < width; x += 19)
            graphics.FillRectangle(&ink, x, y, 14, 3);
    // Source copy writes the brush's alpha into the picture. With normal blending the panel would
    // stay opaque over the body, and the transparent fill below would change nothing.
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    Gdiplus::SolidBrush glass(Gdiplus::Color(128, 255, 255, 255));
    graphics.FillRectangle(&glass, width / 2, height / 2, width / 3, height / 3);
    Gdiplus::SolidBrush clear(Gdiplus::Color(0, 0, 0, 0));
    graphics.FillRectangle(&clear, 0, height - height / 8, width / 8, height / 8);
    return snapshot;
}

// The snapshot drawn the way GDI+ draws it into a new frame with low-quality interpolation.
std::unique_ptr<Gdiplus::Bitmap> DrawnByGdiplus(Gdiplus::Bitmap& snapshot, int width, int height) {
    auto frame = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(frame.get());
    // These are the same mode and draw call that DrawScaledFrame falls back to, so the reference
    // is what its direct pixel path has to match.
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeLowQuality);
    graphics.DrawImage(&snapshot, Gdiplus::Rect(0, 0, width, height), 0, 0, static_cast<INT>(snapshot.GetWidth()),
                       static_cast<INT>(snapshot.GetHeight()), Gdiplus::UnitPixel, nullptr);
    return frame;
}

// The largest difference of any channel between two pictures of the same size; colours
// count only where the pixel is not transparent (a transparent pixel shows nothing).
int LargestDifference(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b) {
    const int width = static_cast<int>(a.GetWidth());
    const int height = static_cast<int>(a.GetHeight());
    Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData first{}, second{};
    // Both pictures are read as 32-bit ARGB whatever their own format, so the loops can compare
    // them pixel by pixel.
    a.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &first);
    b.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &second);
    int largest = 0;
    for (int y = 0; y < height; ++y) {
        // Stride counts bytes, so the row offset is added to a char pointer before the cast to
        // pixels.
        const auto* p = reinterpret_cast<const uint32_t*>(static_cast<const char*>(first.Scan0) + y * first.Stride);
        const auto* q = reinterpret_cast<const uint32_t*>(static_cast<const char*>(second.Scan0) + y * second.Stride);
        for (int x = 0; x < width; ++x) {
            // A pixel visible in only one of the pictures still has its colours compared.
            const bool shown = (p[x] >> 24) != 0 || (q[x] >> 24) != 0;
            // Shifts 0, 8 and 16 are the colour channels and 24 is alpha, which is compared even
            // for transparent pixels.
            for (int shift = 0; shift < 32; shift += 8) {
                if (shift < 24 && !shown)
                    continue;
                // Converted to int before subtracting, since unsigned values would wrap: 10 - 12
                // has to count as 2.
                const int d = std::abs(static_cast<int>((p[x] >> shift) & 0xFF) - static_cast<int>((q[x] >> shift) & 0xFF));
                largest = std::max(largest, d);
            }
        }
    }
    a.UnlockBits(&first);
    b.UnlockBits(&second);
    return largest;
}

// Every frame shows the picture GDI+ would draw, to within a small difference per channel:
// a window larger than its frames (shrinking) and one smaller (the first frames enlarge),
// for snapshots in each 32-bit format.
TEST_F(PellamPlugin, FramesShowThePictureAsGdiplusDrawsIt) {
    struct Case {
        const char* name;
        int snapshotWidth, snapshotHeight;
        Gdiplus::PixelFormat format;
    };
    // The ARGB and RGB snapshots are read in place, while the premultiplied one takes the
    // conversion path and reuses its converted copy from the second call on. At 800 x 600 the
    // first frame has the snapshot's size and is a plain copy. The 150 x 110 snapshot is enlarged
    // for seven calls; the eighth frame, 142 x 106, is already smaller.
    const Case cases[] = {
        {"ARGB, shrinking", 800, 600, PixelFormat32bppARGB},
        {"RGB, shrinking", 800, 600, PixelFormat32bppRGB},
        {"premultiplied, shrinking", 800, 600, PixelFormat32bppPARGB},
        {"ARGB, enlarging", 150, 110, PixelFormat32bppARGB},
    };
    const int target[4] = {500, 900, 48, 48};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto snapshot = DetailedSnapshot(c.snapshotWidth, c.snapshotHeight, c.format);
        EffectHandle handle = m_create(m_window, snapshot.get(), 1, 0.0f);
        for (int call = 1; call <= 8; ++call) {
            StepResult step = Step(handle, target);
            ASSERT_NE(step.frame, nullptr);
            const int width = static_cast<int>(step.frame->GetWidth());
            const int height = static_cast<int>(step.frame->GetHeight());
            // The reference is drawn at the size of the frame just returned, since each call gives
            // another size.
            auto expected = DrawnByGdiplus(*snapshot, width, height);
            // A difference of 2 out of 255 leaves room for rounding but not for a shifted sample
            // point.
            EXPECT_LE(LargestDifference(*step.frame, *expected), 2) << "call " << call << ", " << width << " x " << height;
        }
        m_destroy(handle);
    }
}

// A 0 x 0 target counts as a longer side of 1, so the 800 x 600 window fits to 800 * 1 / 800 = 1
// by 600 * 1 / 800 = 0 pixels. No bitmap can be made with a height of 0, but the object comes back
// with its failed status.
TEST_F(PellamPlugin, EmptyTargetEndsInAFailedFrameThatIsStillHandedOut) {
    const int target[4] = {20, 30, 0, 0};
    EffectHandle handle = m_create(m_window, m_snapshot.get(), 1, 0.0f);
    // Uses up steps 0 to 7, dropping each frame at once; the ninth call then shows the fitted
    // rectangle itself.
    for (int call = 0; call < 8; ++call)
        Step(handle, target);
    StepResult last = Step(handle, target);
    EXPECT_TRUE(SameRect(last.rectangle, RECT{20, 30, 21, 30}));
    ASSERT_NE(last.frame, nullptr);
    EXPECT_EQ(last.frame->GetLastStatus(), Gdiplus::InvalidParameter);
    last.frame.reset();  // the flat release accepts a frame without an image
    m_destroy(handle);
}

TEST_F(PellamPlugin, NullSnapshotDrawsNothingButStillSteps) {
    const int target[4] = {500, 900, 48, 48};
    EffectHandle handle = m_create(m_window, nullptr, 1, 0.0f);
    float* noPercent = nullptr;
    Gdiplus::Bitmap* frame = nullptr;
    BYTE alpha = 0;
    RECT rectangle{};
    // Called directly because the Step helper always passes a place for percent, and this test
    // also covers a null one.
    EXPECT_EQ(m_nextStep(handle, &frame, &alpha, target, &rectangle, noPercent), 1);
    Frame owned(frame);
    ASSERT_NE(owned, nullptr);
    // The frame takes its size from the window, not from the snapshot, so it is 800 wide even
    // without one.
    EXPECT_EQ(owned->GetWidth(), 800u);
    Gdiplus::Color centre;
    owned->GetPixel(400, 300, &centre);
    EXPECT_EQ(centre.GetAlpha(), 0);  // left blank
    EXPECT_EQ(alpha, 255);
    EXPECT_TRUE(SameRect(rectangle, RECT{100, 50, 900, 650}));
    m_destroy(handle);
}

TEST_F(PellamPlugin, DestroyedWindowStartsFromAZeroRectangle) {
    DestroyWindow(m_window);
    // Cleared so that TearDown does not destroy the window a second time.
    m_window = nullptr;
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 10, 10, 300, 200, HWND_MESSAGE, nullptr, nullptr,
                                nullptr);
    // Leaves a handle that once named a real window, so GetWindowRect fails in EffectCreate and
    // the start falls back to zeros.
    DestroyWindow(gone);
    const int target[4] = {500, 900, 48, 48};
    EffectHandle handle = m_create(gone, m_snapshot.get(), 1, 0.0f);
    StepResult first = Step(handle, target);
    EXPECT_TRUE(SameRect(first.rectangle, RECT{0, 0, 0, 0}));
    // The first frame is 0 x 0, but the animation goes on towards the target.
    EXPECT_EQ(first.result, 1);
    m_destroy(handle);
}

TEST_F(PellamPlugin, DisplayNameIsCutToTheCapacity) {
    struct Case {
        int capacity;
        const wchar_t* expected;
    };
    // Capacity 1 has room for the terminator alone, 5 cuts the name, 7 fits its six letters and
    // the terminator exactly, and 64 leaves space to spare.
    for (const Case& c : {Case{1, L""}, Case{5, L"Pell"}, Case{7, L"Pellam"}, Case{64, L"Pellam"}}) {
        wchar_t buffer[64];
        // The filler marks every place the call did not write.
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(m_displayName(buffer, c.capacity), 0);
        EXPECT_STREQ(buffer, c.expected) << "capacity " << c.capacity;
        // At capacity 64 the place after the end lies outside the buffer itself, so it must not be
        // read.
        if (c.capacity < 64) {
            EXPECT_EQ(buffer[c.capacity], L'#') << "wrote past the capacity " << c.capacity;
        }
    }
}

}  // namespace
