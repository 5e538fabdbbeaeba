// The drag item model: the half-transparent picture or the grey square, the poof's frame
// count from the poof image's shape, and when a poof may play (the clone is unloaded always).
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <memory>

#include "GdiplusTestEnvironment.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockItem.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace {

// Stands in for a dock item so a test can count unloads. A clone carries the same counter pointer
// as its source, so unloading the clone shows up in the fixture's count. The pointer starts null
// and Unload dereferences it, so it must be set before an item or its clone is unloaded.
struct CountingItem : ZTDockItem {
    using ZTDockItem::ZTDockItem;
    ZTDockItem* Clone() override
    {
        auto* copy = new CountingItem(dock);
        copy->poofs = poofs;
        copy->unloads = unloads;
        // Without an image the clone has none either, which is what leads to the grey square in
        // the first half of the picture test.
        if (image)
            ZTDockItem::CopyBitmap(&copy->image, image);
        return copy;
    }
    bool Unload() override
    {
        ++*unloads;
        return true;
    }
    int* unloads = nullptr;
};

class DragItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.appFolder = DOCK_FOLDER;
        ASSERT_TRUE(options.Load());
        dock = std::make_unique<tolvane::ZTDock>(&options, nullptr);
        drag = std::make_unique<tolvane::ZTDockDragItem>(dock.get());
        item = std::make_unique<CountingItem>(dock.get());
        item->unloads = &unloads;
    }
    // Declared before the dock, which is given its address: members are destroyed in reverse
    // order, so item, drag and dock go before the options they use.
    ZTDockOptions options;
    std::unique_ptr<tolvane::ZTDock> dock;
    std::unique_ptr<tolvane::ZTDockDragItem> drag;
    std::unique_ptr<CountingItem> item;
    int unloads = 0;
};

TEST_F(DragItemTest, PictureAtHalfAlphaOrAGreySquare)
{
    drag->SetItem(item.get());
    ASSERT_NE(drag->dragPicture, nullptr);
    EXPECT_EQ(drag->dragPicture->GetWidth(), 128u);
    Gdiplus::Color grey;
    drag->dragPicture->GetPixel(64, 64, &grey);
    // Alpha 0x60 is 96 of 255, with all three colour channels at 128. The item has no image yet at
    // this point.
    EXPECT_EQ(grey.GetValue(), 0x60808080u);

    item->image = new Gdiplus::Bitmap(64, 32, PixelFormat32bppARGB);
    Gdiplus::Graphics(item->image).Clear(Gdiplus::Color(255, 200, 0, 0));
    drag->SetItem(item.get());
    EXPECT_EQ(drag->dragPicture->GetWidth(), 64u);
    EXPECT_EQ(drag->dragPicture->GetHeight(), 32u);
    Gdiplus::Color half;
    drag->dragPicture->GetPixel(10, 10, &half);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(half.GetA(), 127, 1);
    EXPECT_EQ(drag->GetIndex(), item->index);
}

TEST_F(DragItemTest, CanPoofUnloadsTheCloneEveryTime)
{
    struct Case {
        bool poofs;
        bool hidePoofs;
        bool poofImage;
        bool plays;
    };
    // The first row meets every condition and plays. Each later row breaks exactly one: the item
    // does not poof, the option hides poofs, or the theme has no poof image.
    const Case cases[] = {
        {true, false, true, true},
        {false, false, true, false},
        {true, true, true, false},
        {true, false, false, false},
    };
    for (const Case& c : cases) {
        // Starting from zero lets every row expect exactly one unload, including the rows where no
        // poof plays.
        unloads = 0;
        item->poofs = c.poofs;
        options.hidePoofs = c.hidePoofs;
        // The image is not put back afterwards, so the row without one has to stay last.
        if (!c.poofImage)
            dock->theme->poofBitmap.reset();
        drag->SetItem(item.get());
        EXPECT_EQ(drag->CanPoof(), c.plays);
        EXPECT_EQ(unloads, 1);
    }
}

TEST(Poof, FrameCountFromTheImageShape)
{
    struct Case {
        int width;
        int height;
        int frames;
    };
    // The longer side divided by the shorter gives the count whichever way the strip runs: 640 /
    // 128 = 5 upright or lying, and a square is one frame. Width 0 stands for no poof image at
    // all.
    const Case cases[] = {{128, 640, 5}, {128, 128, 1}, {640, 128, 5}, {0, 128, 0}};
    for (const Case& c : cases) {
        // A bitmap cannot be 0 pixels wide, so the last row builds one of width 1 that is never
        // passed on; that row hands over null instead.
        Gdiplus::Bitmap poof(c.width ? c.width : 1, c.height, PixelFormat32bppARGB);
        Gdiplus::Bitmap picture(48, 48, PixelFormat32bppARGB);
        int shown = 0;
        if (c.width == 0) {
            tolvane::ZTDockDragItem::PlayPoof(nullptr, &picture, 0, [&shown] { ++shown; });
        } else {
            tolvane::ZTDockDragItem::PlayPoof(&poof, &picture, 0, [&shown] { ++shown; });
        }
        EXPECT_EQ(shown, c.frames) << c.width << "x" << c.height;
    }
}

} // namespace
