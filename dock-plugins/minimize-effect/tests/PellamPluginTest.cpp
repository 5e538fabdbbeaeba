// Pellam.dll as the dock's effect host drives it: bound by name in a process that started
// GDI+, animating an 800 x 600 window onto a dock item, with every frame released the way
// the host releases frames made by another module.
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "GdiplusTestEnvironment.h"
#include "brindle/ForeignImage.h"
#include "pellam/EffectPluginInterface.h"

namespace {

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

class PellamPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibraryW(PELLAM_DLL_PATH);
        ASSERT_NE(m_library, nullptr);
        m_create = reinterpret_cast<EffectCreateFunction>(GetProcAddress(m_library, kEffectCreateExport));
        m_nextStep = reinterpret_cast<EffectNextStepFunction>(GetProcAddress(m_library, kEffectNextStepExport));
        m_destroy = reinterpret_cast<EffectDestroyFunction>(GetProcAddress(m_library, kEffectDestroyExport));
        m_displayName = reinterpret_cast<EffectGetDisplayNameFunction>(
            GetProcAddress(m_library, kEffectGetDisplayNameExport));
        ASSERT_TRUE(m_create && m_nextStep && m_destroy && m_displayName);

        m_window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 50, 800, 600, HWND_MESSAGE, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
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
    const Expected calls[] = {
        {{100, 50, 900, 650}, 255, 12.5f, 1}, {{150, 157, 856, 686}, 255, 25.0f, 1},
        {{200, 264, 812, 723}, 255, 37.5f, 1}, {{250, 371, 768, 759}, 223, 50.0f, 1},
        {{300, 478, 724, 796}, 223, 62.5f, 1}, {{350, 585, 680, 832}, 223, 75.0f, 1},
        {{400, 692, 636, 869}, 191, 87.5f, 1}, {{450, 799, 592, 905}, 191, 100.0f, 0},
        // A call after the last still gives a frame: the fitted target itself.
        {{500, 906, 548, 942}, 191, 112.5f, 0},
    };
    const int target[4] = {500, 900, 48, 48};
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
        ASSERT_NE(step.frame, nullptr);
        EXPECT_EQ(step.frame->GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(step.frame->GetWidth(), UINT(expected.rectangle.right - expected.rectangle.left));
        EXPECT_EQ(step.frame->GetHeight(), UINT(expected.rectangle.bottom - expected.rectangle.top));
        EXPECT_EQ(step.frame->GetPixelFormat(), PixelFormat32bppARGB);
        // The snapshot is drawn over the whole frame (compare away from the resampled edges).
        Gdiplus::Color centre;
        step.frame->GetPixel(step.frame->GetWidth() / 2, step.frame->GetHeight() / 2, &centre);
        EXPECT_EQ(centre.GetValue(), Gdiplus::Color(255, 200, 0, 0).GetValue());
    }
    m_destroy(handle);
}

TEST_F(PellamPlugin, EmptyTargetEndsInAFailedFrameThatIsStillHandedOut) {
    const int target[4] = {20, 30, 0, 0};
    EffectHandle handle = m_create(m_window, m_snapshot.get(), 1, 0.0f);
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
    EXPECT_EQ(m_nextStep(handle, &frame, &alpha, target, &rectangle, noPercent), 1);
    Frame owned(frame);
    ASSERT_NE(owned, nullptr);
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
    m_window = nullptr;
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 10, 10, 300, 200, HWND_MESSAGE, nullptr, nullptr,
                                nullptr);
    DestroyWindow(gone);
    const int target[4] = {500, 900, 48, 48};
    EffectHandle handle = m_create(gone, m_snapshot.get(), 1, 0.0f);
    StepResult first = Step(handle, target);
    EXPECT_TRUE(SameRect(first.rectangle, RECT{0, 0, 0, 0}));
    EXPECT_EQ(first.result, 1);
    m_destroy(handle);
}

TEST_F(PellamPlugin, DisplayNameIsCutToTheCapacity) {
    struct Case {
        int capacity;
        const wchar_t* expected;
    };
    for (const Case& c : {Case{1, L""}, Case{5, L"Pell"}, Case{7, L"Pellam"}, Case{64, L"Pellam"}}) {
        wchar_t buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(m_displayName(buffer, c.capacity), 0);
        EXPECT_STREQ(buffer, c.expected) << "capacity " << c.capacity;
        if (c.capacity < 64)
            EXPECT_EQ(buffer[c.capacity], L'#') << "wrote past the capacity " << c.capacity;
    }
}

}  // namespace
