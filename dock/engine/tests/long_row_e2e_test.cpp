// End to end, a row longer than the screen edge: the dock program from a copy of its folder
// with many items (or a few large ones), the first and last of them in colours of their own,
// each item starting a copy of the tests' window program. The user finds both end items on the
// screen, points at them and clicks them with the X display's own mouse (xdotool), and their
// programs start.
// The size chosen in the options is what the dock saves on exit, and no item is lost.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DockProgramRun.h"
#include "XInput.h"
#include "dock-resources/ResourceIds.h"
#include "FileBytes.h"
#include "engine/FrameSurface.h"

namespace tolvane::test {
namespace {

constexpr DWORD kFirstColour = 0xFF0000; // as the screen gives it back: 0xRRGGBB
constexpr DWORD kLastColour = 0x0000FF;
constexpr int kEdgeBand = 24; // how far from the screen edge the row's resting icons are looked for

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

const wchar_t* const kPrograms[] = {L"first.exe", L"last.exe", L"other.exe"};

// `count` shortcuts, each starting a copy of the window program in `folder`: the first item
// first.exe, the last last.exe, the others other.exe; the first and last with pictures of
// their own colours.
std::string ItemList(int count, const std::string& folder)
{
    std::string text = "\xEF\xBB\xBF";
    for (int i = 0; i < count; ++i) {
        const bool first = i == 0, last = i == count - 1;
        text += "[ZTDockItem]\ntype = shortcut\nname = item " + std::to_string(i) + "\n";
        text += "link = " + folder + (first ? "\\first.exe" : last ? "\\last.exe" : "\\other.exe") + "\n";
        text += std::string("icon = icons/") + (first ? "first" : last ? "last" : "notepad") + ".png\n";
        text += "show = normal\n\n";
    }
    return text;
}

// The bounds of what the screen shows in that colour within kEdgeBand pixels of the dock's
// edge; empty when it shows nowhere.
RECT FindOnScreen(DWORD colour, int position)
{
    RECT shown{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    FrameSurface surface;
    if (!surface.Resize(width, height))
        return RECT{};
    HDC screen = GetDC(nullptr);
    BitBlt(surface.Dc(), 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ReleaseDC(nullptr, screen);
    const bool horizontal = position <= 5;
    const bool nearEnd = (position >= 3 && position <= 5) || position >= 9; // bottom or right
    int found = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int fromEdge = horizontal ? (nearEnd ? height - 1 - y : y) : (nearEnd ? width - 1 - x : x);
            if (fromEdge >= kEdgeBand || (surface.Pixels()[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != colour)
                continue;
            shown = RECT{std::min<LONG>(shown.left, x), std::min<LONG>(shown.top, y),
                         std::max<LONG>(shown.right, x + 1), std::max<LONG>(shown.bottom, y + 1)};
            ++found;
        }
    }
    return found >= 4 ? shown : RECT{};
}

struct ProgramSearch {
    const wchar_t* name; // null: any of kPrograms
    std::vector<HWND> found;
};

// A named callback: a lambda does not convert to the 32-bit build's stdcall WNDENUMPROC.
BOOL CALLBACK CollectProgramWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<ProgramSearch*>(data);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (std::wstring(className) != L"TolvaneTestWindowProgram")
        return TRUE;
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process)
        return TRUE;
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process, 0, path, &size) != 0;
    CloseHandle(process);
    const wchar_t* file = wcsrchr(path, L'\\');
    file = file ? file + 1 : path;
    for (const wchar_t* program : kPrograms)
        if (named && _wcsicmp(file, program) == 0 && (!search->name || _wcsicmp(file, search->name) == 0))
            search->found.push_back(window);
    return TRUE;
}

// The windows of the window program's copies (kPrograms) named `name`, or of all of them.
std::vector<HWND> ProgramWindows(const wchar_t* name = nullptr)
{
    ProgramSearch search{name, {}};
    EnumWindows(&CollectProgramWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct Row {
    int position, items, small;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << "position " << row.position << ", " << row.items << " items of " << row.small << " pixels";
}

class LongRowE2E : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        if (!HasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        const Row row = GetParam();
        copy = CopyProgramFolder(folder, [&](ZTDockOptions& options) {
            options.position = row.position;
            options.smallSize = row.small;
            options.magnifySize = row.small * 2 > 256 ? 256 : row.small * 2;
            options.magnification = true;
            KeepToTheTestsItems(options);
            options.saveOnExit = true;
            options.saveItems = true;
        });
        ASSERT_FALSE(copy.empty());
        folder.WriteText(L"Tolvane/itemlist.conf", ItemList(row.items, Narrow(copy)).c_str());
        SaveSolidPng(folder / L"Tolvane/icons/first.png", 128, 128, Gdiplus::Color(255, 255, 0, 0));
        SaveSolidPng(folder / L"Tolvane/icons/last.png", 128, 128, Gdiplus::Color(255, 0, 0, 255));
        for (const wchar_t* name : kPrograms)
            ASSERT_TRUE(CopyFileW(WINPROG_PATH, (copy + L"\\" + name).c_str(), FALSE));
        ASSERT_TRUE(MovePointer(Away()));
        dockProgram = std::make_unique<StartedProgram>(copy + L"\\Tolvane.exe", copy);
        dock = dockProgram->Window(L"ZTDockClass");
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(WaitFor([&] { return DockState(dock) == 0; })) << "the dock has slid in";
    }

    // Whatever the dock started closes, so that no window stays on the display for the next
    // tests; a program that does not close is ended.
    void TearDown() override
    {
        // The next test's windows appear along the bottom row: the pointer leaves it.
        if (HasXdotool())
            MovePointer(Away());
        for (HWND window : ProgramWindows())
            PostMessageW(window, WM_CLOSE, 0, 0);
        if (WaitFor([] { return ProgramWindows().empty(); }, 5000))
            return;
        for (HWND window : ProgramWindows()) {
            DWORD id = 0;
            GetWindowThreadProcessId(window, &id);
            if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id)) {
                TerminateProcess(process, 1);
                CloseHandle(process);
            }
        }
    }

    static POINT Away() { return POINT{640, 400}; }

    // The user finds the item by its colour and moves the pointer onto it until the item the
    // dock magnifies under the pointer is that one; then clicks: its program starts.
    void ClickShownItem(DWORD colour, const wchar_t* program)
    {
        const std::string name = Narrow(program);
        RECT shown{};
        POINT p{};
        bool under = false;
        std::string seen; // where the item showed and where the pointer was, look by look
        for (int look = 0; look < 10 && !under; ++look) {
            ASSERT_TRUE(WaitFor([&] { return DockState(dock) == 0; }));
            WaitFor([&] { return !IsRectEmpty(&(shown = FindOnScreen(colour, GetParam().position))); }, 5000);
            ASSERT_FALSE(IsRectEmpty(&shown)) << name << ": its item shows nowhere on the screen";
            GetCursorPos(&p);
            seen += " [" + std::to_string(shown.left) + "," + std::to_string(shown.right) + ") at " +
                    std::to_string(p.x) + "," + std::to_string(p.y) + " rows " + std::to_string(shown.top) + "-" +
                    std::to_string(shown.bottom);
            // Well inside: a pixel at the item's edge may belong to the neighbour's slot (a
            // quarter of the item where it is only a few pixels wide).
            const LONG inset = std::min<LONG>(2, (shown.right - shown.left) / 4);
            under = p.x >= shown.left + inset && p.x < shown.right - inset && p.y >= shown.top && p.y < shown.bottom;
            if (!under) {
                // The first move goes to the item; then, as a hand does, halfway towards it at
                // a time: a small item moves under a magnifying pointer, and a jump to where it
                // showed can land beside it again and again.
                POINT to{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
                if (look > 0)
                    to = POINT{(p.x + to.x) / 2, (p.y + to.y) / 2};
                ASSERT_TRUE(MovePointer(to));
            }
        }
        ASSERT_TRUE(under) << name << ": the item never came under the pointer:" << seen;
        ASSERT_TRUE(Xdotool(L"click 1"));
        EXPECT_TRUE(WaitFor([&] { return !ProgramWindows(program).empty(); }))
            << name << " did not start from a click at " << p.x << ", " << p.y;
    }

    // The hand slides from where the pointer is along the row towards the screen's far end,
    // the row magnifying under it all the way.
    void SlideToTheRowsEnd()
    {
        POINT p{};
        GetCursorPos(&p);
        const bool horizontal = GetParam().position <= 5;
        const LONG end = horizontal ? GetSystemMetrics(SM_CXSCREEN) - 1 : GetSystemMetrics(SM_CYSCREEN) - 1;
        std::wstring moves;
        for (LONG& along = horizontal ? p.x : p.y; along < end;) {
            along = along + 24 < end ? along + 24 : end;
            moves += L"mousemove " + At(p) + L" sleep 0.02 ";
        }
        ASSERT_TRUE(Xdotool(moves));
        ASSERT_TRUE(PointerAt(p));
    }

    TempFolder folder;
    std::wstring copy;
    std::unique_ptr<StartedProgram> dockProgram;
    HWND dock = nullptr;
};

TEST_P(LongRowE2E, BothEndItemsShowAndStartTheirPrograms)
{
    ClickShownItem(kFirstColour, L"first.exe");
    SlideToTheRowsEnd();
    ClickShownItem(kLastColour, L"last.exe");

    // Ended as by its Exit command: what it saves is the chosen size and every item.
    PostMessageW(dock, WM_COMMAND, ID_DOCK_EXIT, 0);
    ASSERT_TRUE(dockProgram->Ended(15000));
    // Both files are UTF-16LE, looked through as bytes.
    const auto holds = [](const std::string& file, const std::wstring& line) {
        return file.find(suite::test::Utf16Le(line, false)) != std::string::npos;
    };
    const std::string conf = suite::test::ReadBytes(folder / L"Tolvane/Tolvane.conf");
    EXPECT_TRUE(holds(conf, L"\nsmallSize = " + std::to_wstring(GetParam().small) + L"\n")) << "the chosen size is kept";
    const std::string items = suite::test::ReadBytes(folder / L"Tolvane/itemlist.conf");
    for (int i = 0; i < GetParam().items; ++i)
        EXPECT_TRUE(holds(items, L"name = item " + std::to_wstring(i) + L"\n")) << "item " << i;
}

INSTANTIATE_TEST_SUITE_P(Rows, LongRowE2E,
                         ::testing::Values(Row{4, 60, 32},   // many items along the bottom
                                           Row{10, 6, 256},  // a few large ones on the right edge
                                           Row{4, 200, 32}), // more than fit at 8 pixels each
                         [](const ::testing::TestParamInfo<Row>& info) {
                             if (info.param.position != 4)
                                 return std::string("LargeOnTheRight");
                             return info.param.items > 100 ? std::string("HundredsAtTheBottom")
                                                           : std::string("ManyAtTheBottom");
                         });

} // namespace
} // namespace tolvane::test
