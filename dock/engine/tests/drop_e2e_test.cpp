// End to end, a file dragged onto the dock from another program with the X display's own mouse
// (xdotool): the drag source is a program of the test's own that drags with the shell's data
// object, as a file manager does. A file let go over the row becomes an item there and stays
// in the list; a file the dock has already, and a file let go beside the row, are refused, and
// the cursor (the effect the dock answers the drag source) never offers a copy for them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MouseDockE2E.h"

namespace tolvane::test {
namespace {

constexpr int kIcon = 48;
constexpr int kInset = 4; // the default theme's margin, on every side of the row
const char* const kNames[] = {"one", "two", "three"};
constexpr POINT kSourceMiddle{200, 200}; // the middle of the drag source's window


// What the drag source's window title says while its drag runs.
struct Feedback {
    unsigned long calls = 0;
    unsigned long effect = 0;
    bool dragging = false;
};

Feedback FeedbackOf(HWND source)
{
    wchar_t title[64] = {};
    GetWindowTextW(source, title, 64);
    Feedback feedback;
    feedback.dragging = swscanf(title, L"feedback %lu %lu", &feedback.calls, &feedback.effect) == 2;
    return feedback;
}

// How the drag went, from the drag source's report: each effect the windows under the pointer
// answered in turn, and the drag's end.
struct DragOutcome {
    std::vector<unsigned long> effects;
    std::string end; // "drop", "cancel" or "failed"; empty when no report came
    unsigned long finalEffect = 0;

    bool EverOffered() const
    {
        for (unsigned long effect : effects)
            if (effect != DROPEFFECT_NONE)
                return true;
        return false;
    }
};

DragOutcome ReadOutcome(const std::string& report)
{
    DragOutcome outcome;
    size_t at = 0;
    while (at < report.size()) {
        size_t end = report.find('\n', at);
        if (end == std::string::npos)
            end = report.size();
        const std::string line = report.substr(at, end - at);
        unsigned long value = 0;
        char word[16] = {};
        if (std::sscanf(line.c_str(), "feedback %lu", &value) == 1)
            outcome.effects.push_back(value);
        else if (std::sscanf(line.c_str(), "end %15s %lu", word, &value) == 2)
            outcome.end = word, outcome.finalEffect = value;
        at = end + 1;
    }
    return outcome;
}

class DropE2E : public MouseDockE2E {
protected:
    DropE2E() : MouseDockE2E(POINT{640, 300}) {}

    void SetUp() override
    {
        folder.MakeFolder(L"files");
        folder.WriteText(L"files/dropped.txt", "text");
        StartDock(
            [](ZTDockOptions& options) {
                options.smallSize = kIcon;
                options.magnification = false; // items stay where they rest, under the pointer too
                SaveItemsOnExit(options);
            },
            NotepadShortcutList(kNames));
    }

    std::wstring DroppedFile() const { return Backslashed(folder / L"files/dropped.txt"); }

    // The screen point `along` pixels right of the row's centre, over the items' middle.
    POINT Over(int along) const
    {
        RECT r{};
        GetWindowRect(dock, &r);
        return POINT{(r.left + r.right) / 2 + along, r.bottom - kInset - kIcon / 2};
    }

    // Over the start of the middle item, where a file let go becomes a new item before it (over
    // an item's middle the file would be handed to the item's program instead).
    POINT BeforeTheMiddleItem() const { return Over(-kIcon / 2 + 6); }

    // The user presses the left button on the other program's window, drags `path` out of it
    // to `to` (from above, as from a window higher on the screen) and lets go there.
    DragOutcome DragIn(const std::wstring& path, POINT to)
    {
        const std::wstring report = Backslashed(folder / L"drag-report.txt");
        DeleteFileW(report.c_str());
        StartedProgram source(DRAGSOURCE_PATH, std::wstring(), L"\"" + report + L"\" \"" + path + L"\"");
        const HWND window = source.Window(L"TolvaneTestDragSource");
        EXPECT_NE(window, nullptr) << "the drag source shows its window";
        if (!window)
            return DragOutcome{};
        EXPECT_TRUE(Xdotool(L"mousemove " + At(kSourceMiddle) + L" mousedown 1"));
        EXPECT_TRUE(WaitFor([&] { return FeedbackOf(window).dragging; })) << "the press starts the drag";
        // Each step waits until the drag source has heard the windows under the pointer there
        // twice: the second answer is to a look at that point.
        for (const POINT step : {POINT{to.x, to.y - 200}, POINT{to.x, to.y - 10}, to}) {
            EXPECT_TRUE(MovePointer(step));
            const unsigned long before = FeedbackOf(window).calls;
            EXPECT_TRUE(WaitFor([&] { return FeedbackOf(window).calls >= before + 2; }));
        }
        EXPECT_TRUE(Xdotool(L"mouseup 1"));
        std::string text;
        EXPECT_TRUE(WaitFor([&] { return !(text = suite::test::ReadBytes(report)).empty(); }))
            << "the drag ends";
        EXPECT_TRUE(source.Ended(15000));
        return ReadOutcome(text);
    }

    // Every item of the list once, and the dropped file `dropped` times.
    static void ExpectItems(const std::wstring& saved, int dropped)
    {
        EXPECT_EQ(Occurrences(saved, L"files\\dropped.txt\n"), dropped) << "the dropped file's item";
        for (const wchar_t* name : {L"one", L"two", L"three"})
            EXPECT_EQ(Occurrences(saved, std::wstring(L"name = ") + name + L"\n"), 1) << name;
    }
};

TEST_F(DropE2E, AFileLetGoOverTheRowBecomesAnItemThereAndStays)
{
    const DragOutcome outcome = DragIn(DroppedFile(), BeforeTheMiddleItem());
    EXPECT_EQ(outcome.end, "drop");
    EXPECT_EQ(outcome.finalEffect, static_cast<unsigned long>(DROPEFFECT_COPY)) << "the drag source hears a copy";
    ASSERT_FALSE(outcome.effects.empty());
    EXPECT_EQ(outcome.effects.back(), static_cast<unsigned long>(DROPEFFECT_COPY)) << "the cursor offers a copy";

    const std::wstring saved = ItemsSavedOnExit();
    ExpectItems(saved, 1);
    const size_t at = saved.find(L"files\\dropped.txt\n");
    EXPECT_GT(at, saved.find(L"name = one\n"));
    EXPECT_LT(at, saved.find(L"name = two\n")) << "the item is where it was let go";

    // The next start has it too.
    Restart();
    ASSERT_NE(dock, nullptr);
    ExpectItems(ItemsSavedOnExit(), 1);
}

TEST_F(DropE2E, TheSameFileDroppedAgainIsRefused)
{
    ASSERT_EQ(DragIn(DroppedFile(), BeforeTheMiddleItem()).finalEffect, static_cast<unsigned long>(DROPEFFECT_COPY));
    ASSERT_TRUE(MovePointer(away));
    ASSERT_TRUE(WaitFor([&] { return DockState(dock) == 0; }));

    const DragOutcome again = DragIn(DroppedFile(), BeforeTheMiddleItem());
    EXPECT_EQ(again.end, "drop");
    EXPECT_EQ(again.finalEffect, static_cast<unsigned long>(DROPEFFECT_NONE));
    EXPECT_FALSE(again.EverOffered()) << "the cursor offered a copy on the way";
    ExpectItems(ItemsSavedOnExit(), 1);
}

TEST_F(DropE2E, AFileLetGoBesideTheRowIsRefused)
{
    // Over the dock window, above the row's items.
    RECT r{};
    GetWindowRect(dock, &r);
    const POINT beside{Over(0).x, r.top + 2};
    ASSERT_LT(beside.y + 10, r.bottom - kInset - kIcon) << "the point lies above the items";

    const DragOutcome outcome = DragIn(DroppedFile(), beside);
    EXPECT_EQ(outcome.end, "drop");
    EXPECT_EQ(outcome.finalEffect, static_cast<unsigned long>(DROPEFFECT_NONE));
    EXPECT_FALSE(outcome.EverOffered()) << "the cursor offered a copy where a drop does nothing";
    ExpectItems(ItemsSavedOnExit(), 0);
}

} // namespace
} // namespace tolvane::test
