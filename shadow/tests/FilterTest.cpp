// The window filter's decision table and the program path of a window.
#include <gtest/gtest.h>

#include <cstring>

#include "WindowFilter.h"

namespace {

// The rules are tested on made-up facts: a test fills settings lists with Add, describes a window
// in a WindowFacts and asks DecideWindow, so no real window is needed. The program path is handed
// over as a function, which lets a test count how often it is asked for. The last test uses a real
// window to check the path lookup and the refusal of a dead handle.
const LONG_PTR kCaptioned = WS_OVERLAPPEDWINDOW;
const LONG_PTR kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Has neither caption nor border, the kind of window that is refused unless a list entry or
// skipped lists let it in.
const LONG_PTR kBarePopup = WS_POPUP;

// The counter is taken by reference and moves on with the list, so both must belong together.
// Names too long for their field are cut, and the caller must keep the count within the array.
void Add(ListEntry* list, int& count, const char* className, const char* program) {
    snprintf(list[count].className, sizeof list[count].className, "%s", className);
    snprintf(list[count].program, sizeof list[count].program, "%s", program);
    ++count;
}

TEST(FilterTest, DecisionTable) {
    ShadowSettings none{};
    ShadowSettings include{};
    Add(include.include, include.includeCount, "ConsoleWindowClass", "*");
    Add(include.include, include.includeCount, "BarePopup", "*");
    Add(include.include, include.includeCount, "Marked", "*");
    // Copied after the include list is filled, so the console class stands in both lists and the
    // test shows that exclusion wins.
    ShadowSettings both = include;
    Add(both.exclude, both.excludeCount, "ConsoleWindowClass", "*");
    ShadowSettings programs{};
    // The path is in capitals while the facts below give it in small letters: programs are
    // compared without regard to case, classes with regard to it.
    Add(programs.exclude, programs.excludeCount, "Notepad", "C:\\Windows\\NOTEPAD.EXE");
    Add(programs.exclude, programs.excludeCount, "Unknown", "");

    // Rows differ in few fields so that a failure points at one rule. The marker beats an INCLUDE
    // entry, and a WS_CHILD window is refused even with a caption. INCLUDE lifts the built-in
    // refusal of consoles and bare popups. Skipping the lists also lets a bare popup through.
    struct Case {
        const char* name;
        const ShadowSettings* settings;
        bool marked;
        const char* className;
        LONG_PTR style;
        bool visible;
        int acceptInvisible, skipLists;
        bool accepted;
    } cases[] = {
        {"marked window listed in INCLUDE", &include, true, "Marked", kCaptioned, true, 1, 0, false},
        {"console in INCLUDE", &include, false, "ConsoleWindowClass", kBarePopup, true, 1, 0, true},
        {"console in both lists", &both, false, "ConsoleWindowClass", kCaptioned, true, 1, 0, false},
        {"console unlisted", &none, false, "ConsoleWindowClass", kCaptioned, true, 1, 0, false},
        {"program differs in case", &programs, false, "Notepad", kCaptioned, true, 1, 0, false},
        {"class differs in case", &programs, false, "notepad", kCaptioned, true, 1, 0, true},
        {"ATOK prefix", &none, false, "ATOKx", kCaptioned, true, 1, 0, false},
        {"atok lower case", &none, false, "atok", kCaptioned, true, 1, 0, true},
        {"Progman", &none, false, "Progman", kCaptioned, true, 1, 0, false},
        {"dialog", &none, false, "#32770", kDialog, true, 1, 0, true},
        {"captionless popup", &none, false, "BarePopup", kBarePopup, true, 1, 0, false},
        {"captionless popup in INCLUDE", &include, false, "BarePopup", kBarePopup, true, 1, 0, true},
        {"captionless popup, lists skipped", &none, false, "BarePopup", kBarePopup, true, 0, 1, true},
        {"border without system menu", &none, false, "Tool", kBarePopup | WS_BORDER, true, 1, 0, false},
        {"child", &none, false, "Child", kCaptioned | WS_CHILD, true, 1, 0, false},
        {"invisible, allowed", &none, false, "App", kCaptioned, false, 1, 0, true},
        {"invisible, refused", &none, false, "App", kCaptioned, false, 0, 0, false},
    };
    // The row's name is printed on failure, since the line number is the same for all rows.
    for (const Case& c : cases) {
        WindowFacts facts{c.marked, c.className, c.style, c.visible, [] { return "C:\\Windows\\notepad.exe"; }};
        EXPECT_EQ(DecideWindow(facts, *c.settings, c.acceptInvisible, c.skipLists), c.accepted) << c.name;
    }

    // An unknown program matches only "*" and entries without a program.
    WindowFacts unknown{false, "Unknown", kCaptioned, true, [] { return ""; }};
    EXPECT_FALSE(DecideWindow(unknown, programs, 1, 0));
    WindowFacts unknownNotepad{false, "Notepad", kCaptioned, true, [] { return ""; }};
    EXPECT_TRUE(DecideWindow(unknownNotepad, programs, 1, 0));
}

TEST(FilterTest, ProgramPathIsReadOnlyWhenAClassMatches) {
    ShadowSettings settings{};
    Add(settings.exclude, settings.excludeCount, "Other", "C:\\other.exe");
    Add(settings.include, settings.includeCount, "Star", "*");
    // Counts calls of the path function. Neither a class that matches no entry nor one listed with
    // "*" needs the path, so the count stays 0 through two decisions and rises with the class
    // "Other", whose entry names a program.
    int reads = 0;
    WindowFacts facts{false, "App", kCaptioned, true, [&] {
                          ++reads;
                          return "C:\\app.exe";
                      }};
    EXPECT_TRUE(DecideWindow(facts, settings, 1, 0));
    facts.className = "Star";
    EXPECT_TRUE(DecideWindow(facts, settings, 1, 0));
    EXPECT_EQ(reads, 0);
    facts.className = "Other";
    // The decision itself is of no interest here; the call is made for its effect on the counter.
    DecideWindow(facts, settings, 1, 0);
    EXPECT_EQ(reads, 1);
}

TEST(FilterTest, ProgramPathOfOwnWindow) {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    char path[512], own[MAX_PATH];
    ASSERT_TRUE(GetWindowProgramPath(window, path, sizeof path));
    // A null module asks for this process's own executable, which is the program that owns the
    // window. SameProgram compares the two because the same path may be spelled in different ways.
    GetModuleFileNameA(nullptr, own, sizeof own);
    EXPECT_TRUE(SameProgram(path, own)) << path << " vs " << own;
    DestroyWindow(window);
    // Even the most lenient arguments, invisible windows allowed and lists skipped, must not let a
    // destroyed window through.
    EXPECT_FALSE(AcceptWindow(window, 1, 1));  // dead
}

}  // namespace
