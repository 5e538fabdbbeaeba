// End to end, a file dragged onto the dock from another program with the X display's own mouse
// (xdotool): the drag source is a program of the test's own that drags with the shell's data
// object, as a file manager does. A file let go over the row becomes an item there and stays
// in the list; a file the dock has already, and a file let go beside the row, are refused, and
// the cursor (the effect the dock answers the drag source) never offers a copy for them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DockProgramRun.h"
#include "XInput.h"
#include "dock-resources/ResourceIds.h"

namespace tolvane::test {
namespace {

constexpr int kIcon = 48;
constexpr int kInset = 4; // the default theme's margin, on every side of the row
const char* const kNames[] = {"one", "two", "three"};
constexpr POINT kSourceMiddle{200, 200}; // the middle of the drag source's window

std::string ItemList(const std::string& extra = std::string())
{
    std::string text = "\xEF\xBB\xBF";
    for (const char* name : kNames)
        text += std::string("[ZTDockItem]\ntype = shortcut\nname = ") + name +
                "\nlink = %SystemRoot%\\notepad.exe\nicon = icons/notepad.png\nshow = normal\n\n";
    return text + extra;
}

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

class DropE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        copy = CopyProgramFolder(folder, [](ZTDockOptions& options) {
            options.smallSize = kIcon;
            options.magnification = false; // items stay where they rest, under the pointer too
            KeepToTheTestsItems(options);
            options.saveOnExit = true;
            options.saveItems = true;
        });
        ASSERT_FALSE(copy.empty());
        folder.MakeFolder(L"files");
        folder.WriteText(L"files/dropped.txt", "text");
    }

    // The item list, then the dock started from the copy with the pointer away.
    void StartDock(const std::string& itemList)
    {
        folder.WriteText(L"Tolvane/itemlist.conf", itemList.c_str());
        ASSERT_TRUE(MovePointer(Away()));
        dockProgram = StartDockAtTheBottom(copy, dock);
        ASSERT_NE(dock, nullptr) << "the dock has slid in";
    }

    void TearDown() override
    {
        if (HasXdotool())
            MovePointer(Away());
    }

    std::wstring DroppedFile() const { return Backslashed(folder / L"files/dropped.txt"); }

    // The screen point `along` pixels right of the row's centre, over the items' middle.
    POINT Over(int along) const
    {
        RECT r{};
        GetWindowRect(dock, &r);
        return POINT{(r.left + r.right) / 2 + along, r.bottom - kInset - kIcon / 2};
    }
    static POINT Away() { return POINT{640, 300}; }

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

    // Ends the dock as its Exit command does (it saves its items) and answers the item list.
    std::wstring ItemsSavedOnExit()
    {
        PostMessageW(dock, WM_COMMAND, ID_DOCK_EXIT, 0);
        EXPECT_TRUE(dockProgram->Ended(15000));
        return suite::test::FromUtf16Le(suite::test::ReadBytes(folder / L"Tolvane/itemlist.conf"));
    }

    TempFolder folder;
    std::wstring copy;
    std::unique_ptr<StartedProgram> dockProgram;
    HWND dock = nullptr;
};

int Occurrences(const std::wstring& text, const std::wstring& what)
{
    int found = 0;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1))
        ++found;
    return found;
}

TEST_F(DropE2E, AFileLetGoOverTheRowBecomesAnItemThereAndStays)
{
    StartDock(ItemList());
    // Let go over the first half of the middle item: the new item goes before it.
    const DragOutcome outcome = DragIn(DroppedFile(), Over(-kIcon / 2 + 6));
    EXPECT_EQ(outcome.end, "drop");
    EXPECT_EQ(outcome.finalEffect, static_cast<unsigned long>(DROPEFFECT_COPY)) << "the drag source hears a copy";
    ASSERT_FALSE(outcome.effects.empty());
    EXPECT_EQ(outcome.effects.back(), static_cast<unsigned long>(DROPEFFECT_COPY)) << "the cursor offers a copy";

    const std::wstring saved = ItemsSavedOnExit();
    ASSERT_EQ(Occurrences(saved, L"files\\dropped.txt\n"), 1) << "the new item's link";
    const size_t at = saved.find(L"files\\dropped.txt\n");
    EXPECT_GT(at, saved.find(L"name = one\n"));
    EXPECT_LT(at, saved.find(L"name = two\n")) << "the item is where it was let go";

    // The next start has it too, once.
    dockProgram = StartDockAtTheBottom(copy, dock);
    ASSERT_NE(dock, nullptr);
    const std::wstring again = ItemsSavedOnExit();
    EXPECT_EQ(Occurrences(again, L"files\\dropped.txt\n"), 1);
    for (const wchar_t* name : {L"one", L"two", L"three"})
        EXPECT_EQ(Occurrences(again, std::wstring(L"name = ") + name + L"\n"), 1) << name;
}

// Where the file comes from and goes to, and why the dock refuses it.
struct Refusal {
    const char* what;
    bool alreadyInTheDock;
    bool besideTheRow; // let go over the dock window above the row, not over an item
};

class DropRefusedE2E : public DropE2E, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DropRefusedE2E, NoItemAndNoCopyCursor)
{
    const Refusal refusal = GetParam();
    std::string known;
    if (refusal.alreadyInTheDock) {
        known = "[ZTDockItem]\ntype = shortcut\nname = known\nlink = ";
        for (wchar_t c : DroppedFile())
            known += static_cast<char>(c); // the temporary folder's path is ASCII
        known += "\nshow = normal\n\n";
    }
    StartDock(ItemList(known));
    POINT to = Over(0);
    if (refusal.besideTheRow) {
        RECT r{};
        GetWindowRect(dock, &r);
        to.y = r.top + 2;
        ASSERT_LT(to.y + 10, r.bottom - kInset - kIcon) << "the point lies above the items";
    }
    const DragOutcome outcome = DragIn(DroppedFile(), to);
    EXPECT_EQ(outcome.end, "drop");
    EXPECT_EQ(outcome.finalEffect, static_cast<unsigned long>(DROPEFFECT_NONE));
    EXPECT_FALSE(outcome.EverOffered()) << "the cursor offered a copy on the way";

    const std::wstring saved = ItemsSavedOnExit();
    EXPECT_EQ(Occurrences(saved, L"files\\dropped.txt\n"), refusal.alreadyInTheDock ? 1 : 0);
    for (const wchar_t* name : {L"one", L"two", L"three"})
        EXPECT_EQ(Occurrences(saved, std::wstring(L"name = ") + name + L"\n"), 1) << name;
}

INSTANTIATE_TEST_SUITE_P(Drops, DropRefusedE2E,
                         ::testing::Values(Refusal{"AFileTheDockHasAlready", true, false},
                                           Refusal{"BesideTheRow", false, true}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.what; });

} // namespace
} // namespace tolvane::test
