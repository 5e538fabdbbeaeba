// End to end on an X display without a virtual desktop, as Wine runs on a user's own X
// desktop: the dock program from a copy of its folder, driven by the X display's own mouse
// (xdotool). Where no Wine window lies under the pointer, Wine hears nothing of it: the dock
// must still see the pointer leave it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "MouseDockE2E.h"

namespace tolvane::test {
namespace {

constexpr int kIcon = 64;
constexpr int kInset = 4; // the default theme's margin, on every side of the row
const char* const kNames[] = {"one", "two", "three"};


class BareDisplayE2E : public MouseDockE2E {
protected:
    BareDisplayE2E() : MouseDockE2E(Away()) {}

    void SetUp() override
    {
        StartDock(
            [](ZTDockOptions& options) {
                options.smallSize = kIcon;
                options.magnification = false; // items stay where they rest, under the pointer too
                SaveItemsOnExit(options);
            },
            NotepadShortcutList(kNames));
        if (IsSkipped() || HasFatalFailure())
            return;
        caption = dockProgram->Window(L"ZTDockTextClass");
        ASSERT_NE(caption, nullptr);
        dragWindow = dockProgram->Window(L"ZTDockDragClass");
        ASSERT_NE(dragWindow, nullptr);
    }

    // The screen point `along` pixels right of the row's centre, over the items' middle (the
    // row is centred in the window).
    POINT Over(int along) const
    {
        RECT r{};
        GetWindowRect(dock, &r);
        return POINT{(r.left + r.right) / 2 + along, r.bottom - kInset - kIcon / 2};
    }
    // Over item i of three.
    POINT OverItem(int i) const { return Over((i - 1) * kIcon); }
    // Over the last item whether the row holds two or three: the outer quarter of the middle.
    POINT OverLastItem() const { return Over(kIcon * 3 / 4); }

    // The user picks the item under `from` up, pulls it up off the dock onto the bare screen in
    // a few moves and lets go there.
    void DragOffTheDock(POINT from)
    {
        ASSERT_TRUE(Xdotool(L"mousemove " + At(from) + L" sleep 0.3 mousedown 1 sleep 0.1 mousemove " +
                            At(POINT{from.x + 10, from.y}) + L" sleep 0.1 mousemove " +
                            At(POINT{from.x + 10, from.y - 60}) + L" sleep 0.1 mousemove " +
                            At(POINT{from.x, from.y - 300}) + L" sleep 0.1 mousemove " + At(Away()) +
                            L" sleep 0.3 mouseup 1"));
    }

    bool DragPictureShown() const { return IsWindowVisible(dragWindow) != FALSE; }
    // A spot of the bare display where no window lies.
    static POINT Away() { return POINT{640, 200}; }

    bool CaptionShown() const { return IsWindowVisible(caption) != FALSE; }

    HWND caption = nullptr;
    HWND dragWindow = nullptr;
};

TEST_F(BareDisplayE2E, ThePointerLeavingForAPlaceWithoutWindowsEndsTheHover)
{
    // The user points at an item: the row magnifies and the item's caption shows.
    ASSERT_TRUE(WaitFor([&] { return MovePointer(OverItem(1)); }));
    ASSERT_TRUE(WaitFor([&] { return CaptionShown(); })) << "the caption shows while the pointer rests on the item";

    // Then moves along the screen's edge past the row's end onto the bare screen (not over
    // the caption, a window of the dock's), where Wine gets no word of the pointer.
    for (POINT p = OverItem(1); p.x < 1200;) {
        p.x += 100;
        ASSERT_TRUE(MovePointer(p));
    }
    EXPECT_TRUE(WaitFor([&] { return !CaptionShown(); }, 5000)) << "the caption stays after the pointer left the dock";
    EXPECT_TRUE(WaitFor([&] { return DockState(dock) == 0 && !CaptionShown(); })) << "the row runs back to rest";
}

// Wine lets the dock's X window go and takes a new one at the dock's first activation, which a
// press on the dock right after its start brings: the press's moves off the dock and its release
// then reach no Wine window.
TEST_F(BareDisplayE2E, AnItemDraggedOffRightAfterTheStartIsNeitherStuckNorLost)
{
    DragOffTheDock(OverItem(0));
    // The pointer passes over the dock and away, the button up: no picture follows it.
    ASSERT_TRUE(MovePointer(OverItem(2)));
    ASSERT_TRUE(MovePointer(OverItem(1)));
    ASSERT_TRUE(MovePointer(Away()));
    EXPECT_TRUE(WaitFor([&] { return !DragPictureShown() && DockState(dock) == 0; }))
        << "the dragged item's picture still follows the pointer";

    // The next item dragged off the dock is removed, as always.
    DragOffTheDock(OverLastItem());
    ASSERT_TRUE(MovePointer(Away()));
    ASSERT_TRUE(WaitFor([&] { return !DragPictureShown() && DockState(dock) == 0; }));

    // The first item either went back or was removed where it was let go; the others are all
    // there but the one removed.
    const std::wstring saved = ItemsSavedOnExit();
    const auto count = [&](const wchar_t* name) { return Occurrences(saved, std::wstring(L"name = ") + name + L"\n"); };
    EXPECT_LE(count(L"one"), 1);
    EXPECT_EQ(count(L"two"), 1) << "an item nobody dragged";
    EXPECT_EQ(count(L"three"), 0) << "the item dragged off the dock";
}

} // namespace
} // namespace tolvane::test
