// MiniatureItem (zoom, recapture rule, untitled windows, frame colours, drawing), the
// search popup with a fake view, and the drop target.
#include "Capture.h"
#include "Font.h"
#include "MiniatureDropTarget.h"
#include "MiniatureItem.h"
#include "MiniatureLayout.h"
#include "MiniatureView.h"
#include "MiniatureWindowBase.h"
#include "OcclusionMap.h"
#include "ProcessSettings.h"
#include "SearchPopup.h"
#include "SnapshotCache.h"
#include "ViewFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// The variable exists only so that the call runs during static initialisation, before the tests
// start. GoogleTest takes ownership of the object, sets it up before the first test and tears it
// down after the last.
testing::Environment* const g_settings = testing::AddGlobalTestEnvironment(new ProcessSettings);

// The right edge is exclusive, so the difference is the width itself; Height works alike.
int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}
} // namespace

TEST(MiniatureItemTest, ZoomRectTable)
{
    const RECT bounds{0, 0, 1920, 1080};
    struct Case
    {
        const char* name;
        RECT layout;
        int realW, realH;
        bool miniZoom;
        int w, h;
    };
    // The width is limited first and the height follows in proportion, truncated. 400 x 300 times
    // 1.75 would be 700 wide, the limit is 400 + 250 = 650, and 300 * 650 / 400 = 487.5 gives 487.
    // In the last row the height is the limit: 35 may grow only to 47, and 50 * 47 / 35 = 67.1
    // gives 67.
    const Case cases[] = {
        {"1.75 when the monitor allows", {500, 400, 700, 550}, 1600, 1000, true, 350, 262},
        {"at most 250 wider", {500, 400, 900, 700}, 1600, 1000, true, 650, 487},
        {"1.25 yields to the real width", {500, 400, 900, 700}, 420, 800, true, 420, 315},
        {"minizoom off keeps the size", {500, 400, 700, 550}, 1600, 1000, false, 200, 150},
        {"minizoom off, larger than the window", {100, 100, 600, 500}, 300, 300, false, 300, 240},
        {"the real width exactly, though real / layout is inexact", {500, 400, 550, 440}, 57, 400, true, 57, 45},
        {"250 wider exactly", {500, 400, 1047, 800}, 1600, 1000, true, 797, 582},
        {"cut to the real height exactly", {500, 400, 550, 435}, 1600, 47, true, 67, 47},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RECT zoomed = MiniatureItem::ZoomRectFor(c.layout, c.realW, c.realH, bounds, c.miniZoom);
        // The rows named "exactly" catch a limit that is applied as a rounded factor and then
        // comes out one pixel short.
        EXPECT_EQ(Width(zoomed), c.w);
        EXPECT_EQ(Height(zoomed), c.h);
        EXPECT_GE(zoomed.left, 0);
        EXPECT_LE(zoomed.right, 1920);
    }
    // Centred on the layout, then moved inside the bounds.
    const RECT corner = MiniatureItem::ZoomRectFor({0, 0, 200, 150}, 1600, 1000, bounds, true);
    // 200 x 150 grows to 350 x 262 about the centre (100, 75), which would put the corner near
    // (-75, -56), so both edges are moved to 0.
    EXPECT_EQ(corner.left, 0);
    EXPECT_EQ(corner.top, 0);
}

TEST(MiniatureItemTest, ARecaptureWithManyMoreBlackPixelsIsRefusedEightTimes)
{
    FakeCaptures fakes;
    // The number of zero pixels in each picture the fake hands out.
    fakes.zeros = 10;
    PlainWindow window(L"Recaptured");
    // Taken before the item exists, so its picture and each recapture are part of the balance
    // checked at the end.
    const int liveBefore = DibBitmap::LiveCount();
    {
        MiniatureItem item(0, true, window.handle);
        ASSERT_TRUE(item.HasImage());
        EXPECT_EQ(item.imageZeroCount, 10);
        DibBitmap* first = item.image;
        fakes.zeros = 30;
        // 30 zero pixels against 10 is refused each time, and the counter rises from 1 to 8. The
        // ninth attempt is accepted and sets it back to 0, so a window that really turned dark is
        // not stuck with its old picture.
        for (int i = 1; i <= 8; ++i)
        {
            item.RefreshImage();
            EXPECT_EQ(item.image, first);
            EXPECT_EQ(item.recaptureTries, i);
        }
        item.RefreshImage();
        EXPECT_NE(item.image, first);
        EXPECT_EQ(item.imageZeroCount, 30);
        EXPECT_EQ(item.recaptureTries, 0);
        // The item and the cache share one picture, so a replacement must reach both or the cache
        // would keep a stale pointer.
        EXPECT_EQ(GetSnapshotCache().Get(window.handle, item.title, true), item.image);
    }
    // Checked once the item is gone and the cache entry removed, so neither can still hold a
    // picture.
    GetSnapshotCache().Remove(window.handle);
    EXPECT_EQ(DibBitmap::LiveCount(), liveBefore); // refused and replaced pictures are freed
}

TEST(MiniatureItemTest, AOneColourPictureNeverReplacesARealOneAndAnyRealOneReplacesIt)
{
    // Black with the marker that fresh captures carry in the fourth byte: no pixel is zero.
    const uint32_t markedBlack = 0xFF000000u;
    FakeCaptures fakes;
    PlainWindow window(L"Blank or real");
    const int liveBefore = DibBitmap::LiveCount();
    {
        // Ten zero pixels beside the fake's colour make a picture of two colours, which counts as
        // real.
        fakes.zeros = 10;
        MiniatureItem item(0, true, window.handle);
        DibBitmap* real = item.image;
        ASSERT_TRUE(item.HasImage());
        // The blank picture has no zero pixels, fewer than the real one's 10, so the zero count
        // alone would prefer it. Only the one-colour rule can refuse it.
        fakes.zeros = 0;
        fakes.colour = markedBlack;
        // Twelve attempts go past the limit of eight, which must not let a blank picture through.
        for (int i = 0; i < 12; ++i)
            item.RefreshImage();
        EXPECT_EQ(item.image, real) << "a one-colour picture replaced the real one";
    }
    // Without this the next item could take the cached real picture instead of capturing a blank
    // one.
    GetSnapshotCache().Remove(window.handle);
    {
        MiniatureItem blank(0, true, window.handle);
        ASSERT_TRUE(blank.image->IsOneColour());
        // 30 zero pixels against none would be a worse picture by count, yet a single refresh must
        // accept it because the old one is blank.
        fakes.zeros = 30;
        fakes.colour = 0x00FF0000u;
        blank.RefreshImage();
        EXPECT_FALSE(blank.image->IsOneColour()) << "the blank picture was kept";
    }
    GetSnapshotCache().Remove(window.handle);
    EXPECT_EQ(DibBitmap::LiveCount(), liveBefore);
}

TEST(MiniatureItemTest, UntitledWindowsAndFrameColours)
{
    FakeCaptures fakes;
    PlainWindow untitled(L"");
    // With takePicture false the item gets its title but captures nothing.
    MiniatureItem blank(0, false, untitled.handle);
    EXPECT_EQ(blank.title, L"[Untitled]");
    EXPECT_FALSE(blank.HasImage()); // no capture without takePicture

    PlainWindow editor(L"Notes - Sample Editor");
    struct Case
    {
        const char* name;
        std::vector<WindowColor> colours;
        bool matched;
        int r;
    };
    // Entries match part of the title, whatever their case. In the second row both match and the
    // later one's red, 4, stays. Without a match the colour keeps its initial 0.
    const Case cases[] = {
        {"capitals in the entry", {{L"Sample Editor", 1, 2, 3}}, true, 1},
        {"the last match wins", {{L"Sample Editor", 1, 2, 3}, {L"NOTES", 4, 5, 6}}, true, 4},
        {"no match", {{L"Spreadsheet", 7, 8, 9}}, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new item for each row, so a colour matched earlier cannot carry over.
        MiniatureItem item(0, false, editor.handle);
        item.ApplyWindowColors(c.colours);
        EXPECT_EQ(item.hasFrameColour, c.matched);
        EXPECT_EQ(item.frameColour[0], c.r);
    }
}

TEST(MiniatureItemTest, DrawPutsThePictureLabelAndOwnerIntoTheFrame)
{
    FakeCaptures fakes;
    PlainWindow window(L"Drawn", 0, 0, 40, 30);
    MiniatureItem item(0, true, window.handle);
    ASSERT_TRUE(item.HasImage());
    item.current = RECT{10, 10, 90, 70};
    item.label = 3;
    DibBitmap frame;
    frame.Resize(200, 100, 32);
    // One larger than the frame in each direction.
    OcclusionMap map(201, 101);
    item.Draw(map, 0, frame);
    // (50, 20) is inside the picture and clear of the label, so it shows the fake's red.
    EXPECT_EQ(static_cast<uint32_t*>(frame.Row(20))[50] & 0xFFFFFFu, 0x00FF0000u);
    // The label box sits in the bottom left corner of the item; (12, 68) is two pixels in from its
    // left edge, clear of the digit.
    EXPECT_EQ(static_cast<uint32_t*>(frame.Row(68))[12] & 0xFFFFFFu, 0u); // the digit's black box
    // Row 20 is split into the part before x = 10, the item up to 90 and the rest, so index 1 is
    // the item's span and carries the owner number given to Draw.
    EXPECT_EQ(map.spans[20][1].owner, 0);
    EXPECT_EQ(map.spans[20][1].start, 10);

    // Without a picture nothing is drawn, but the layout still places the item.
    PlainWindow bare(L"Bare", 300, 300, 120, 80);
    MiniatureItem noPicture(0, false, bare.handle);
    noPicture.monitor = 0;
    noPicture.current = RECT{100, 10, 150, 60};
    noPicture.Draw(map, -1, frame);
    // Had the second item been entered, its range from 100 to 150 would have split the last span
    // and left more than three.
    EXPECT_EQ(map.spans[20].size(), 3u);
    MiniatureLayout layout(0, 0, 1280, 1024);
    layout.RunAndApply({&noPicture}, 0, -1, nullptr);
    // The layout starts from the window's real position and size. A single window that fits is
    // neither moved nor scaled, so both come back unchanged.
    EXPECT_EQ(noPicture.allRect.left, 300);
    EXPECT_EQ(Width(noPicture.allRect), 120);
}

TEST(MiniatureItemTest, ATitleTooLongForTheViewIsCutWithAnEllipsis)
{
    FakeCaptures fakes;
    PlainWindow window(L"Long", 0, 0, 40, 30);
    MiniatureItem item(0, true, window.handle);
    ASSERT_TRUE(item.HasImage());
    item.title = std::wstring(2000, L'W');
    // The item is centred at x = 320, the middle of the view, so the label has equal room on both
    // sides.
    item.current = RECT{300, 100, 340, 130};
    DibBitmap frame;
    frame.Resize(640, 240, 32);
    // A white ground lets the black text be found by its pixel value.
    frame.Clear(255, 255, 255);
    item.DrawLabel(frame, false);
    // Black text reaches neither edge of the view; the title's end became "...".
    int leftmost = frame.width, rightmost = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if ((static_cast<uint32_t*>(frame.Row(y))[x] & 0xFFFFFFu) == 0)
            {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    // Without a black pixel rightmost is still -1, and the edge checks below would mean nothing.
    ASSERT_GE(rightmost, 0) << "the label was drawn";
    EXPECT_GE(leftmost, 5);
    EXPECT_LT(rightmost, frame.width - 5);

    Font font;
    ASSERT_TRUE(font.Create(24, false, false, false, L"Arial"));
    const std::wstring cut = font.FitWidth(item.title, 600);
    EXPECT_EQ(cut.substr(cut.size() - 3), L"...");
    EXPECT_LE(font.Measure(cut.c_str()).cx, 600);
    // Putting one more W in front of the dots must exceed the limit; otherwise the cut was too
    // early.
    EXPECT_GT(font.Measure((cut.substr(0, cut.size() - 3) + L"W...").c_str()).cx, 600) << "the longest that fits";
    EXPECT_EQ(font.FitWidth(L"Short", 600), L"Short");
}

namespace
{
// A made-up address that is only compared. The popup must pass it on without looking inside, as no
// item exists there.
MiniatureItem* const kMatch = reinterpret_cast<MiniatureItem*>(static_cast<INT_PTR>(0x10));

// Records what the popup asks of its view. Filter reports a single match for the exact text
// "Notes" and null for everything else.
struct FakeView : MiniatureView
{
    std::vector<std::wstring> filtered;
    MiniatureItem* closedWith = nullptr;
    int searchClosed = 0;
    MiniatureItem* Filter(const std::wstring& text) override
    {
        filtered.push_back(text);
        return text == L"Notes" ? kMatch : nullptr;
    }
    void CloseWith(MiniatureItem* item) override { closedWith = item; }
    void OnSearchClosed() override { ++searchClosed; }
    void Hover(MiniatureItem*) override {}
};
} // namespace

TEST(SearchPopupTest, TypingFiltersEscClosesEnterPicksTheSingleMatch)
{
    {
        // Declared before the popup, so the view outlives the popup that refers to it.
        FakeView view;
        SearchPopup popup(view, nullptr);
        popup.Create();
        ASSERT_TRUE(popup.created);
        // The filter has to run during this call, as no message loop is running yet.
        popup.SetText(L"N");
        ASSERT_FALSE(view.filtered.empty());
        EXPECT_EQ(view.filtered.back(), L"N");
        // Both messages wait in the queue. The loop handles the character first, so the filter
        // sees "No" before Esc closes the popup.
        PostMessageW(popup.GetControl(popup.editId), WM_CHAR, L'o', 1);
        PostMessageW(popup.GetControl(popup.editId), WM_KEYDOWN, VK_ESCAPE, 1);
        popup.RunMessageLoop();
        EXPECT_EQ(view.filtered.back(), L"No");
        EXPECT_EQ(view.searchClosed, 1);
        EXPECT_EQ(view.closedWith, nullptr);
        EXPECT_TRUE(popup.closed);
    }
    {
        FakeView view;
        SearchPopup popup(view, nullptr);
        popup.Create();
        popup.SetText(L"Notes");
        PostMessageW(popup.GetControl(popup.editId), WM_KEYDOWN, VK_RETURN, 1);
        popup.RunMessageLoop();
        // Enter hands over the item that the last Filter call returned, and the view is still told
        // once that the search closed.
        EXPECT_EQ(view.closedWith, kMatch);
        EXPECT_EQ(view.searchClosed, 1);
    }
}

namespace
{
// Stands in for the owner and is never created as a window. It keeps the last position passed on
// by the drop target.
struct DragWindow : MiniatureWindowBase
{
    using MiniatureWindowBase::MiniatureWindowBase;
    int x = -1, y = -1;
    void OnDragOver(int px, int py) override
    {
        x = px;
        y = py;
    }
};

// Reports its destruction through a flag outside the object, so the test can check it without
// touching freed memory.
struct CountedDropTarget : MiniatureDropTarget
{
    bool* deleted;
    CountedDropTarget(MiniatureWindowBase* owner, bool* flag) : MiniatureDropTarget(owner), deleted(flag) {}
    ~CountedDropTarget() override { *deleted = true; }
};
} // namespace

TEST(MiniatureDropTargetTest, InterfacesDragOverAndLastRelease)
{
    DragWindow owner(nullptr, L"Drop", 100, 100);
    bool deleted = false;
    // Created with one reference, which belongs to the test. The object deletes itself on the last
    // Release, so it must not be deleted here or held by a smart pointer.
    auto* target = new CountedDropTarget(&owner, &deleted);

    struct Case
    {
        const IID& iid;
        HRESULT result;
    };
    const Case cases[] = {{IID_IUnknown, S_OK}, {IID_IDropTarget, S_OK}, {IID_IDataObject, E_NOINTERFACE}};
    for (const Case& c : cases)
    {
        // Starts as a non-null value so that a refused interface must visibly set it to null, as
        // COM requires.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(target->QueryInterface(c.iid, &object), c.result);
        if (c.result == S_OK)
        {
            EXPECT_EQ(object, static_cast<IDropTarget*>(target));
            // A successful query adds a reference. Without giving it back, the counts at the end
            // would be too high.
            target->Release();
        }
        else
        {
            EXPECT_EQ(object, nullptr);
        }
    }

    DWORD effect = DROPEFFECT_NONE;
    EXPECT_EQ(target->DragOver(0, POINTL{1234, 567}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(owner.x, 1234);
    EXPECT_EQ(owner.y, 567);

    // The count goes from 1 to 2 and back to 1, which must not delete the object. The next Release
    // reaches 0, and after it target may no longer be used.
    target->AddRef();
    EXPECT_EQ(target->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(target->Release(), 0u);
    EXPECT_TRUE(deleted);
}
