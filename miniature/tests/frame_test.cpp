// PaintFrame on a DibBitmap buffer without a window: gradient, overlap and shadows, the
// drag hint on a monitor away from x = 0, the grey path of other depths, shadow widths.
#include "FramePainter.h"
#include "MiniatureItem.h"
#include "SnapshotCache.h"
#include "ViewFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Reads one pixel straight from the buffer's memory as 0x00RRGGBB. The row is treated as 32-bit
// values, so the buffer must have a depth of 32. The mask drops the fourth byte, which carries no
// colour.
uint32_t Rgb(DibBitmap& buffer, int x, int y)
{
    // GDI may still hold drawing calls in its batch. Without the flush the memory could show the
    // state before them.
    GdiFlush();
    return static_cast<uint32_t*>(buffer.Row(y))[x] & 0xFFFFFFu;
}

// An item with a picture of one colour, resting at `rect` on monitor 0.
std::unique_ptr<MiniatureItem> ItemAt(FakeCaptures& fakes, HWND window, uint32_t colour, RECT rect)
{
    // The fake hands out this colour at capture time, and the constructor below captures, so it
    // must be set first.
    fakes.colour = colour;
    auto item = std::make_unique<MiniatureItem>(0, true, window);
    item->monitor = 0;
    // Start, target and current are equal, so the item has no distance to travel at whatever
    // progress a request gives.
    item->current = item->start = item->target = rect;
    return item;
}
} // namespace

TEST(PaintFrameTest, GradientWithoutItems)
{
    DibBitmap buffer;
    buffer.Resize(64, 100, 32);
    FrameRequest request;
    request.area = RECT{0, 0, 64, 100};
    PaintFrame(nullptr, buffer, {}, request);
    EXPECT_EQ(Rgb(buffer, 10, 0), 0u);
    const uint32_t last = Rgb(buffer, 10, 99);
    // The last of 100 rows may stop one step short of the end colour: 99/100 of (32, 144, 255) is
    // about (31.7, 142.6, 252.5), which the tolerances admit.
    EXPECT_NEAR(static_cast<int>((last >> 16) & 0xFF), 32, 2);
    EXPECT_NEAR(static_cast<int>((last >> 8) & 0xFF), 144, 3);
    EXPECT_NEAR(static_cast<int>(last & 0xFF), 255, 4);
}

TEST(PaintFrameTest, TheLaterItemWinsAndItsShadowDarkensTheOther)
{
    FakeCaptures fakes;
    // Pictures are cached by window handle, so two colours need two real windows.
    PlainWindow first(L"Behind", 0, 0, 40, 30), second(L"Front", 0, 0, 40, 30);
    auto behind = ItemAt(fakes, first.handle, 0x00FF0000u, RECT{10, 10, 60, 60});
    auto front = ItemAt(fakes, second.handle, 0x000000FFu, RECT{40, 40, 90, 90});
    DibBitmap buffer;
    buffer.Resize(200, 150, 32);
    FrameRequest request;
    request.area = RECT{0, 0, 200, 150};
    request.progress = 1;
    request.shadowWidth = 6;
    PaintFrame(nullptr, buffer, {behind.get(), front.get()}, request);
    // (50, 50) lies in both rectangles, and the later entry of the vector is painted over the
    // earlier.
    EXPECT_EQ(Rgb(buffer, 50, 50), 0x000000FFu); // the overlap shows the front item
    EXPECT_EQ(Rgb(buffer, 20, 20), 0x00FF0000u);
    // x = 38 is two pixels left of the front item's edge at 40, inside the strip of 6. The red
    // there must be dimmed but not gone.
    const uint32_t shaded = Rgb(buffer, 38, 55); // under the front item's left shadow strip
    EXPECT_LT((shaded >> 16) & 0xFF, 0xFFu);
    EXPECT_GT((shaded >> 16) & 0xFF, 0u);
    // x = 62 is two pixels past the behind item's right edge, where its shadow would fall if it
    // were painted last.
    EXPECT_EQ(Rgb(buffer, 62, 45), 0x000000FFu); // the behind item's shadow stays behind
    // The cache outlives the test, so the entries are taken out before the windows and their
    // handles go.
    GetSnapshotCache().Remove(first.handle);
    GetSnapshotCache().Remove(second.handle);
}

TEST(PaintFrameTest, TheDigitOfAMiniatureBehindStaysBehindTheOneInFront)
{
    FakeCaptures fakes;
    PlainWindow first(L"Behind", 0, 0, 40, 30), second(L"Front", 0, 0, 40, 30);
    auto behind = ItemAt(fakes, first.handle, 0x00FF0000u, RECT{10, 10, 110, 90});
    auto front = ItemAt(fakes, second.handle, 0x0000FF00u, RECT{0, 50, 120, 140});
    behind->label = 1;
    front->label = 0;
    DibBitmap buffer;
    buffer.Resize(200, 150, 32);
    FrameRequest request;
    request.area = RECT{0, 0, 200, 150};
    request.progress = 1;
    PaintFrame(nullptr, buffer, {behind.get(), front.get()}, request);
    // The label of the one behind, [10, 30) x [70, 90), lies under the one in front.
    int notFront = 0;
    // Counting gives one failure with a total instead of up to 400 separate ones.
    for (int y = 70; y < 90; ++y)
        for (int x = 10; x < 30; ++x)
            notFront += Rgb(buffer, x, y) != 0x0000FF00u;
    EXPECT_EQ(notFront, 0);
    // The front one's label shows: a black square with a white digit in it.
    int black = 0, light = 0;
    for (int y = 120; y < 140; ++y)
        for (int x = 0; x < 20; ++x)
        {
            // The box has 400 pixels. Light ones need red and blue above 0x80, so smoothed edges
            // of the digit count while the pure green picture cannot.
            const uint32_t pixel = Rgb(buffer, x, y);
            black += pixel == 0;
            light += (pixel & 0xFF) > 0x80 && ((pixel >> 16) & 0xFF) > 0x80;
        }
    EXPECT_GT(black, 200);
    EXPECT_GT(light, 10);
    GetSnapshotCache().Remove(first.handle);
    GetSnapshotCache().Remove(second.handle);
}

TEST(PaintFrameTest, ShadowWidthEasesInTable)
{
    struct Case
    {
        double progress;
        int width;
    };
    // At 0.5 the sine is about 0.707, so 10 times it truncates to 7 and the width is 9. The end
    // needs exactly 12: the same formula with 1.57 would truncate 9.99999 to 9 and give 11.
    const Case cases[] = {{0.0, 2}, {1.0, 12}, {1.5, 12}, {0.5, 2 + static_cast<int>(10 * std::sin(0.785))}};
    for (const Case& c : cases)
        EXPECT_EQ(CurrentShadowWidth(c.progress, 2, 12), c.width) << c.progress;
}

TEST(PaintFrameTest, DragHintStaysInsideAMonitorAwayFromTheOrigin)
{
    DibBitmap buffer;
    buffer.Resize(600, 300, 32);
    FrameRequest request;
    request.area = RECT{1280, 0, 1880, 300};
    request.dragMode = true;
    // In buffer coordinates this is (590, 280), close to the bottom right corner, so the hint has
    // little room there.
    request.dragPoint = POINT{1870, 280};
    PaintFrame(nullptr, buffer, {}, request);
    int white = 0, rightmost = -1;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 600; ++x)
            if (Rgb(buffer, x, y) == 0x00FFFFFFu)
            {
                ++white;
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GT(white, 0);
    // The hint must land in the right half, near the pointer. The gradient cannot supply white, as
    // its red ends at 32.
    EXPECT_GT(rightmost, 300);
}

TEST(PaintFrameTest, OtherDepthsTakeTheGreyPath)
{
    DibBitmap buffer;
    buffer.Resize(50, 40, 24);
    ASSERT_TRUE(buffer.valid);
    FrameRequest request;
    request.area = RECT{0, 0, 50, 40};
    PaintFrame(nullptr, buffer, {}, request);
    HDC dc = CreateCompatibleDC(nullptr);
    // The pixels are not 32 bits wide here, so the colour is read through a memory DC instead of
    // Rgb.
    HGDIOBJ old = SelectObject(dc, buffer.handle);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(128, 128, 128));
    // A bitmap cannot be deleted while a DC holds it, so the old one goes back before the buffer
    // is destroyed.
    SelectObject(dc, old);
    DeleteDC(dc);
}
