// End to end: the dock program started from a copy of the assembled program folder, with
// minimize to dock and the minimize effect on, takes a window program's minimize through
// the real hook library, gives the window back on the program's own restore, and gives back
// a window still in the dock when the session ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DockProgramRun.h"
#include "FileBytes.h"

namespace tolvane::test {
namespace {

constexpr UINT kMinimizeProgram = WM_APP + 1;
constexpr UINT kRestoreProgram = WM_APP + 2;

bool InTheDock(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.left == -32000 && rect.top == -32000 && (GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE);
}

bool GivenBack(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return !(GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE) && rect.left > -1000 && rect.top > -1000 &&
           IsWindowVisible(window);
}

TEST(MinimizeEndToEnd, WindowsGoIntoTheDockAndComeBack)
{
    // The program folder, copied, with minimize to dock and the effect on.
    TempFolder folder;
    std::wstring source = Backslashed(DOCK_FOLDER);
    source.pop_back(); // the trailing separator
    const std::wstring copy = Backslashed(folder / L"Tolvane");
    ASSERT_TRUE(CopyTree(source, copy));
    {
        ZTDockOptions options;
        options.appFolder = CString((folder / L"Tolvane/").c_str());
        ASSERT_TRUE(options.Load());
        options.minimizeToDock = true;
        options.useMinMaxEffect = true;
        options.newApplications = false; // no new-application icon may grow in meanwhile
        options.saveOnExit = false;
        options.saveItems = false;
        ASSERT_TRUE(options.Save());
    }
    const UINT query = RegisterWindowMessageW(ztlib::hook::kQueryMessageName);
    StartedProgram dockProgram(copy + L"\\Tolvane.exe", copy);
    ASSERT_TRUE(dockProgram.Started());
    HWND dock = dockProgram.Window(L"ZTDockClass");
    ASSERT_NE(dock, nullptr) << "the dock window appears";
    const auto state = [&] {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(dock, query, ztlib::hook::kQueryGuard, ztlib::hook::kQueryDockState, SMTO_NORMAL, 2000,
                            &answer);
        return static_cast<DWORD>(answer);
    };
    ASSERT_TRUE(WaitFor([&] { return state() == 0; })) << "the dock has slid in";

    StartedProgram first(Backslashed(WINPROG_PATH), L"");
    StartedProgram second(Backslashed(WINPROG_PATH), L"");
    HWND firstWindow = first.Window(L"TolvaneTestWindowProgram");
    HWND secondWindow = second.Window(L"TolvaneTestWindowProgram");
    ASSERT_NE(firstWindow, nullptr);
    ASSERT_NE(secondWindow, nullptr);

    // The program minimizes its window: the dock takes it.
    PostMessageW(firstWindow, kMinimizeProgram, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return InTheDock(firstWindow); })) << "at (-32000, -32000) with WS_MINIMIZE";
    ASSERT_TRUE(WaitFor([&] { return state() == 0; })) << "the item has grown in";

    // The program restores its window itself: the item slides out and the window comes back.
    PostMessageW(firstWindow, kRestoreProgram, 0, 0);
    bool slideSeen = false;
    const bool settled = WaitFor([&] {
        const DWORD now = state();
        slideSeen = slideSeen || (now & 4) != 0;
        return slideSeen && (now & (4 | 8)) == 0 && GivenBack(firstWindow);
    });
    EXPECT_TRUE(slideSeen) << "the item slid out";
    EXPECT_TRUE(settled) << "the window is back and the slide has ended";

    // A window still in the dock when the session ends comes back before the dock exits.
    PostMessageW(secondWindow, kMinimizeProgram, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return InTheDock(secondWindow); }));
    ASSERT_TRUE(WaitFor([&] { return state() == 0; }));
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer);
    EXPECT_EQ(answer, 1u);
    EXPECT_TRUE(WaitFor([&] { return GivenBack(secondWindow); }));
    EXPECT_TRUE(dockProgram.Ended(10000)) << "the dock exits";
}

// The dock program from a copy of the program folder as shipped (minimize to dock on, no
// effect), with a row of three shortcuts, and window programs beside it.
class MinimizeProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        copy = CopyProgramFolder(folder, [](ZTDockOptions& options) {
            options.minimizeToDock = true;
            options.newApplications = false;
            options.saveOnExit = true;
            options.saveItems = true;
        });
        ASSERT_FALSE(copy.empty());
        const std::wstring row = L"[ZTDockItem]\ntype = shortcut\nname = Notepad\nlink = %SystemRoot%\\notepad.exe\n\n"
                                 L"[ZTDockItem]\ntype = shortcut\nname = Registry\nlink = %SystemRoot%\\regedit.exe\n\n"
                                 L"[ZTDockItem]\ntype = shortcut\nname = Console\n"
                                 L"link = %SystemRoot%\\system32\\cmd.exe\n\n";
        ASSERT_TRUE(suite::test::WriteBytes(copy + L"\\itemlist.conf", suite::test::Utf16Le(row)));
        dockProgram = std::make_unique<StartedProgram>(copy + L"\\Tolvane.exe", copy);
        ASSERT_TRUE(dockProgram->Started());
        dock = dockProgram->Window(L"ZTDockClass");
        ASSERT_NE(dock, nullptr) << "the dock window appears";
        ASSERT_TRUE(Settled()) << "the dock has slid in";
    }
    void TearDown() override { MoveMouse(POINT{100, 100}); }

    // How many items the saved item list holds.
    int SavedItems()
    {
        const std::wstring text = suite::test::FromUtf16Le(suite::test::ReadBytes(copy + L"\\itemlist.conf"));
        int sections = 0;
        for (size_t at = text.find(L"[ZTDockItem]"); at != std::wstring::npos; at = text.find(L"[ZTDockItem]", at + 1))
            ++sections;
        return sections;
    }

    bool Settled() { return WaitFor([&] { return DockState(dock) == 0; }); }
    LONG DockWidth()
    {
        RECT rect{};
        GetWindowRect(dock, &rect);
        return rect.right - rect.left;
    }
    // The middle of the row at rest, on screen.
    POINT RowMiddle()
    {
        RECT rect{};
        GetWindowRect(dock, &rect);
        return POINT{(rect.left + rect.right) / 2, rect.bottom - 20};
    }
    // The pointer and the left button through the system's input, as a mouse moves them.
    static void MoveMouse(POINT to)
    {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = to.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = to.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof(input));
        WaitFor([&] {
            POINT now{};
            GetCursorPos(&now);
            return now.x == to.x && now.y == to.y;
        }, 2000);
    }
    static void Button(DWORD flag)
    {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
    }

    TempFolder folder;
    std::wstring copy;
    std::unique_ptr<StartedProgram> dockProgram;
    HWND dock = nullptr;
};

TEST_F(MinimizeProgram, RestoresInARowAllComeBackAndMinimizeIntoTheDockAgain)
{
    StartedProgram first(Backslashed(WINPROG_PATH), L"");
    StartedProgram second(Backslashed(WINPROG_PATH), L"");
    HWND windows[] = {first.Window(L"TolvaneTestWindowProgram"), second.Window(L"TolvaneTestWindowProgram")};
    ASSERT_NE(windows[0], nullptr);
    ASSERT_NE(windows[1], nullptr);
    const LONG alone = DockWidth();
    for (HWND window : windows) {
        PostMessageW(window, kMinimizeProgram, 0, 0);
        ASSERT_TRUE(WaitFor([&] { return InTheDock(window); }));
        ASSERT_TRUE(Settled());
    }
    const LONG withBoth = DockWidth();
    ASSERT_GT(withBoth, alone);

    // Both programs restore their windows at once ("restore all"): the second report arrives
    // while the first item slides out.
    for (HWND window : windows)
        PostMessageW(window, kRestoreProgram, 0, 0);
    for (HWND window : windows)
        EXPECT_TRUE(WaitFor([&] { return GivenBack(window); }));
    EXPECT_TRUE(WaitFor([&] { return DockState(dock) == 0 && DockWidth() == alone; }))
        << "both items left the dock; width " << DockWidth() << ", alone " << alone;

    // Minimized again, both go into the dock again.
    for (HWND window : windows) {
        PostMessageW(window, kMinimizeProgram, 0, 0);
        EXPECT_TRUE(WaitFor([&] { return InTheDock(window); }));
        ASSERT_TRUE(Settled());
    }
    EXPECT_EQ(DockWidth(), withBoth);
}

// The dock started a second time: the second copy ends, and the running dock keeps its hooks
// (a window minimized afterwards still goes into it) and its item list.
TEST_F(MinimizeProgram, TheRunningDockKeepsTakingMinimizedWindowsAfterASecondStart)
{
    const int items = SavedItems();
    {
        StartedProgram again(copy + L"\\Tolvane.exe", copy);
        ASSERT_TRUE(again.Started());
        ASSERT_TRUE(again.Ended(15000)) << "the second copy ends by itself";
    }
    std::vector<HWND> docks;
    for (HWND found = FindWindowExW(nullptr, nullptr, L"ZTDockClass", nullptr); found;
         found = FindWindowExW(nullptr, found, L"ZTDockClass", nullptr))
        docks.push_back(found);
    EXPECT_EQ(docks, std::vector<HWND>{dock}) << "one dock window";

    StartedProgram other(Backslashed(WINPROG_PATH), L"");
    HWND window = other.Window(L"TolvaneTestWindowProgram");
    ASSERT_NE(window, nullptr);
    const LONG alone = DockWidth();
    PostMessageW(window, kMinimizeProgram, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return InTheDock(window); })) << "taken by the running dock";
    EXPECT_TRUE(WaitFor([&] { return Settled() && DockWidth() > alone; })) << "its item grew in";
    EXPECT_EQ(SavedItems(), items) << "the item list was not written over";
}

TEST_F(MinimizeProgram, AWindowMinimizedDuringADragIsMinimizedNormally)
{
    StartedProgram other(Backslashed(WINPROG_PATH), L"");
    HWND window = other.Window(L"TolvaneTestWindowProgram");
    ASSERT_NE(window, nullptr);
    const LONG alone = DockWidth();

    // The user takes the middle shortcut and drags it a little along the row: the row has
    // magnified under the pointer and come to rest, and the press has given the dock the mouse.
    const POINT press = RowMiddle();
    MoveMouse(press);
    ASSERT_TRUE(WaitFor([&] {
        const HWND caption = suite::test::FindProcessWindow(dockProgram->Id(), L"ZTDockTextClass");
        return caption && IsWindowVisible(caption) && DockState(dock) == 0;
    })) << "the row magnified under the pointer";
    Button(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(WaitFor([&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(GetWindowThreadProcessId(dock, nullptr), &info) && info.hwndCapture == dock;
    })) << "the press reached the dock";
    for (int step = 1; step <= 6; ++step)
        MoveMouse(POINT{press.x + 2 * step, press.y});
    HWND dragWindow = suite::test::FindProcessWindow(dockProgram->Id(), L"ZTDockDragClass");
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(dragWindow) != FALSE; }, 3000)) << "the drag runs";
    ASSERT_TRUE(Settled()) << "over the row, nothing slides or grows";

    // Meanwhile the program minimizes its window: the system does it, the row stays.
    PostMessageW(window, kMinimizeProgram, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return IsIconic(window) != FALSE; }, 5000)) << "the minimize took place";
    EXPECT_FALSE(WaitFor([&] { return DockWidth() != alone; }, 500)) << "no item grew in";

    // Dropped where it was taken (the release follows the move in the input queue).
    MoveMouse(press);
    Button(MOUSEEVENTF_LEFTUP);
    MoveMouse(POINT{100, 100});
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(WaitFor([&] { return DockWidth() == alone; }, 3000)) << "no item was added";

    DWORD_PTR answer = 0;
    SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer);
    ASSERT_TRUE(dockProgram->Ended(10000));
    EXPECT_EQ(SavedItems(), 3) << "the saved row holds the three shortcuts, no copy";
}

// Ending the dock while windows sit in it: they come back, and the saved row is the one the
// next session, without them, saves again byte for byte.
TEST_F(MinimizeProgram, AnExitWithWindowsInTheDockSavesTheRowAsWithoutThem)
{
    {
        StartedProgram first(Backslashed(WINPROG_PATH), L"");
        StartedProgram second(Backslashed(WINPROG_PATH), L"");
        HWND windows[] = {first.Window(L"TolvaneTestWindowProgram"), second.Window(L"TolvaneTestWindowProgram")};
        for (HWND window : windows) {
            ASSERT_NE(window, nullptr);
            PostMessageW(window, kMinimizeProgram, 0, 0);
            ASSERT_TRUE(WaitFor([&] { return InTheDock(window); }));
            ASSERT_TRUE(Settled());
        }
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer);
        ASSERT_TRUE(dockProgram->Ended(10000));
        for (HWND window : windows)
            EXPECT_TRUE(WaitFor([&] { return GivenBack(window); }));
    }
    const std::string withWindows = suite::test::ReadBytes(copy + L"\\itemlist.conf");
    EXPECT_EQ(SavedItems(), 3);

    dockProgram = std::make_unique<StartedProgram>(copy + L"\\Tolvane.exe", copy);
    ASSERT_TRUE(dockProgram->Started());
    dock = dockProgram->Window(L"ZTDockClass");
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(Settled());
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer);
    ASSERT_TRUE(dockProgram->Ended(10000));
    EXPECT_EQ(suite::test::ReadBytes(copy + L"\\itemlist.conf"), withWindows);
}

} // namespace
} // namespace tolvane::test
