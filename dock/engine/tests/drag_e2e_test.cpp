// End to end, dragging items along the dock with the X display's own mouse (xdotool): the dock
// program from a copy of the program folder with a row of four look-alike shortcuts, so that
// the row must look the same after any reordering. An item the user drags is never lost.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MouseDockE2E.h"
#include "ScreenPixels.h"

namespace tolvane::test {
namespace {

constexpr int kIcon = 256; // large icons: their gap takes long to slide out
constexpr int kInset = 4;  // the default theme's margin, on every side of the row
const wchar_t* const kNames[] = {L"one", L"two", L"three", L"four"};

// What the screen shows across the dock through the middle half of its icons (the captions
// above them are not looked at).
std::vector<DWORD> Shown(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    r.top = r.bottom - kInset - kIcon * 3 / 4;
    r.bottom -= kInset + kIcon / 4;
    return ScreenPixels(r);
}

// The row at rest with the pointer away, once two looks in a row agree.
std::vector<DWORD> RowAtRest(HWND dock)
{
    std::vector<DWORD> last;
    std::vector<DWORD> now;
    WaitFor([&] {
        last = now;
        now = DockState(dock) == 0 ? Shown(dock) : std::vector<DWORD>();
        return !now.empty() && now == last;
    });
    return now;
}

// Whether the screen shows caption text in a rectangle: the default caption text is white,
// which nothing else of the dock above its items is.
bool ShowsText(const RECT& area)
{
    for (DWORD pixel : ScreenPixels(area))
        if (pixel == 0xFFFFFF)
            return true;
    return false;
}

// The caption window as the user sees it at one moment: shown or not, and where.
struct CaptionLook {
    bool shown = false;
    RECT at{};
    bool operator==(const CaptionLook& other) const
    {
        return shown == other.shown && (!shown || EqualRect(&at, &other.at));
    }
};

CaptionLook LookAt(HWND caption)
{
    CaptionLook look;
    look.shown = IsWindowVisible(caption) != FALSE;
    GetWindowRect(caption, &look.at);
    return look;
}

// Records every place the caption window is shown at, as often as it can be looked at, from
// its start until it is stopped.
class CaptionWatch {
public:
    explicit CaptionWatch(HWND caption) : caption(caption)
    {
        watcher = std::thread([this] {
            while (!stop) {
                const CaptionLook look = LookAt(this->caption);
                if (look.shown && (places.empty() || !EqualRect(&places.back(), &look.at)))
                    places.push_back(look.at);
                Sleep(1);
            }
        });
    }
    ~CaptionWatch() { Stop(); }
    CaptionWatch(const CaptionWatch&) = delete;
    CaptionWatch& operator=(const CaptionWatch&) = delete;

    // Ends the watch and answers the places the caption was shown at, in turn.
    std::vector<RECT> Stop()
    {
        stop = true;
        if (watcher.joinable())
            watcher.join();
        return places;
    }

private:
    const HWND caption;
    std::atomic<bool> stop{false};
    std::vector<RECT> places; // the watching thread's until it has ended
    std::thread watcher;
};

class DragE2E : public MouseDockE2E {
protected:
    DragE2E() : MouseDockE2E(Away()) {}

    void SetUp() override
    {
        StartDock(
            [this](ZTDockOptions& options) {
                options.smallSize = icon;
                if (magnified)
                    options.magnifySize = magnified;
                SaveItemsOnExit(options);
            },
            NotepadShortcutList(kNames));
    }

    // Screen point over the middle of item i of the four (the row is centred in the window).
    POINT Over(int i) const
    {
        RECT r{};
        GetWindowRect(dock, &r);
        const int centre = (r.left + r.right) / 2;
        return POINT{centre - 2 * icon + i * icon + icon / 2, r.bottom - kInset - icon / 2};
    }
    // Away from the bottom of the screen, where the windows of the test programs that run
    // next stand.
    static POINT Away() { return POINT{640, 100}; }

    int icon = kIcon;  // the items' size at rest
    int magnified = 0; // their magnified size; 0 keeps the shipped setting (smaller: none)
};

TEST_F(DragE2E, AnItemLetGoWhileItsGapStillSlidesOutComesBack)
{
    const std::vector<DWORD> before = RowAtRest(dock);
    ASSERT_FALSE(before.empty());

    // The user drags the second item up off the dock (its gap starts to slide out), comes
    // straight back and lets go over the last item while the gap still slides. The pauses let
    // each move reach the dock on its own (moves in a burst arrive as one).
    const POINT from = Over(1);
    ASSERT_TRUE(Xdotool(L"mousemove " + At(from) + L" mousedown 1 sleep 0.1 mousemove " +
                        At(POINT{from.x + 10, from.y}) + L" sleep 0.1 mousemove " + At(POINT{from.x + 20, from.y - 20}) +
                        L" sleep 0.1 mousemove " + At(Away()) + L" sleep 0.08 mousemove " + At(Over(3)) +
                        L" sleep 0.05 mouseup 1"));

    ASSERT_TRUE(MovePointer(Away()));
    const std::vector<DWORD> after = RowAtRest(dock);
    EXPECT_EQ(Differing(before, after), 0u) << "the row shows four items again, none missing, no empty slot";

    const std::wstring saved = ItemsSavedOnExit();
    for (const wchar_t* name : kNames)
        EXPECT_EQ(Occurrences(saved, std::wstring(L"name = ") + name + L"\n"), 1) << "item " << name;
}

// The same row with small icons that magnify under the pointer, as the dock comes.
class MagnifiedDragE2E : public DragE2E {
protected:
    MagnifiedDragE2E()
    {
        icon = 48;
        magnified = 96;
    }
};

TEST_F(MagnifiedDragE2E, ADroppedItemsCaptionShowsOnceWhereTheItemLands)
{
    const HWND caption = suite::test::FindProcessWindow(dockProgram->Id(), L"ZTDockTextClass");
    ASSERT_NE(caption, nullptr);

    // The user moves an item along the row and back again, a few times over: whether the
    // release reaches the dock before its next frame is up to the moment, so each drop is
    // another chance for a caption out of place.
    const POINT ends[] = {Over(0), POINT{Over(0).x + 3 * icon, Over(0).y}};
    for (int drop = 0; drop < 4; ++drop) {
        SCOPED_TRACE("drop " + std::to_string(drop + 1));
        const POINT from = ends[drop % 2];
        const POINT to = ends[(drop + 1) % 2];
        const int along = to.x > from.x ? 1 : -1;

        // The item under the pointer is picked up and pulled a little way: the row magnifies
        // and the caption goes while the item is dragged.
        ASSERT_TRUE(Xdotool(L"mousemove " + At(from) + L" sleep 0.3 mousedown 1 sleep 0.1 mousemove " +
                            At(POINT{from.x + 10 * along, from.y}) + L" sleep 0.1 mousemove " +
                            At(POINT{from.x + 25 * along, from.y})));
        ASSERT_TRUE(WaitFor([&] { return !LookAt(caption).shown; })) << "the caption goes while an item is dragged";

        // Then it is moved on along the row and let go at once: the caption shows once, where
        // the pointer rests, never first at a place the item left.
        CaptionWatch watch(caption);
        ASSERT_TRUE(Xdotool(L"mousemove " + At(to) + L" mouseup 1"));
        CaptionLook settled;
        ASSERT_TRUE(WaitFor([&] {
            const CaptionLook before = settled;
            settled = DockState(dock) == 0 ? LookAt(caption) : CaptionLook{};
            return settled.shown && settled == before;
        })) << "the caption shows after the drop";
        const std::vector<RECT> places = watch.Stop();
        ASSERT_FALSE(places.empty());
        for (const RECT& place : places)
            EXPECT_TRUE(EqualRect(&place, &settled.at))
                << "a caption shown at " << place.left << "," << place.top << " before it settled at "
                << settled.at.left << "," << settled.at.top;
        EXPECT_TRUE(ShowsText(settled.at)) << "the settled caption shows its text";
    }
}


// Where the user lets go of the first item after dragging it to the row's end, and whether the
// item stays: a release a little past the last item (the picture still half over the dock) puts
// it last, while a drag away from the dock, along the screen edge or up off it, removes it.
struct EndRelease {
    const char* what;
    int pastEnd; // pixels past the resting row's last item along the row
    int above;   // pixels above the items' middle
    bool kept;
};

class DragToTheEnd : public MagnifiedDragE2E, public ::testing::WithParamInterface<EndRelease> {};

TEST_P(DragToTheEnd, ReleasedPastTheLastItem)
{
    const EndRelease release = GetParam();
    const POINT from = Over(0);
    const POINT end{Over(3).x + icon / 2, from.y};
    const POINT to{end.x + release.pastEnd, end.y - release.above};
    // Picked up, pulled along the row to its end in steps (each reaches the dock on its own),
    // then moved to the release point and let go.
    std::wstring moves = L"mousemove " + At(from) + L" sleep 0.3 mousedown 1 sleep 0.1";
    for (int x = from.x + 10; x < end.x; x += icon / 2)
        moves += L" mousemove " + At(POINT{x, from.y}) + L" sleep 0.05";
    moves += L" mousemove " + At(end) + L" sleep 0.2 mousemove " + At(to) + L" sleep 0.3 mouseup 1";
    ASSERT_TRUE(Xdotool(moves));
    ASSERT_TRUE(MovePointer(Away()));
    ASSERT_TRUE(WaitFor([&] { return DockState(dock) == 0; }));

    const std::wstring saved = ItemsSavedOnExit();
    EXPECT_EQ(Occurrences(saved, L"name = one\n"), release.kept ? 1 : 0) << "the dragged item";
    for (const wchar_t* name : {L"two", L"three", L"four"})
        EXPECT_EQ(Occurrences(saved, std::wstring(L"name = ") + name + L"\n"), 1) << "item " << name;
    if (release.kept) {
        EXPECT_GT(saved.find(L"name = one\n"), saved.find(L"name = four\n")) << "put last";
    }
}

INSTANTIATE_TEST_SUITE_P(Releases, DragToTheEnd,
                         ::testing::Values(EndRelease{"OverTheLastItem", -8, 0, true},
                                           EndRelease{"JustPastTheEnd", 10, 0, true},
                                           EndRelease{"HalfAnItemPastTheEnd", 24, 0, true},
                                           EndRelease{"FarAlongTheEdge", 300, 0, false},
                                           EndRelease{"UpOffTheDock", 0, 200, false}),
                         [](const ::testing::TestParamInfo<EndRelease>& info) { return info.param.what; });

} // namespace
} // namespace tolvane::test
