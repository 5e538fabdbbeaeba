// The dock window's side of minimizing into the dock and of running programs: the hook
// report table, where new items go, the running-program scan with its new-application
// icons, and items made from a path.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DockProgramRun.h"
#include "MinimizeDockFixture.h"
#include "WindowThread.h"
#include "engine/CZTDockApp.h"
#include "engine/Launch.h"
#include "engine/MinimizeRules.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemWnd.h"
#include "engine/DockRegisteredMessages.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTItemOperation.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ZTDockOptions.h"

namespace tolvane::test {
namespace {

std::wstring OwnProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

TEST(MinimizeRules, MinimizedItemsGoWhereThePositionSays)
{
    struct Case {
        int position, count, dragIndex, expected;
    };
    const Case cases[] = {
        {0, 5, -1, 0},  {2, 5, -1, 2},  {5, 5, -1, 5},  {6, 5, -1, 0},   // beyond the end gives 0
        {-1, 5, -1, 5}, {-2, 5, -1, 4}, {-6, 5, -1, 0}, {-7, 5, -1, 0},  // from the end
        {-1, 5, 3, 3},  {2, 5, 0, 0},   {2, 5, 9, 0},                    // the drag index wins
        {-1, 0, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinimizeInsertIndex(c.position, c.count, c.dragIndex), c.expected)
            << c.position << " " << c.count << " " << c.dragIndex;
}

TEST(MinimizeRules, NewIconsGoBeforeTheMinimizedWindows)
{
    struct Case {
        int position, count, minimized, expected;
    };
    const Case cases[] = {
        {-1, 6, 2, 4}, {-1, 6, 0, 6}, {-3, 6, 2, 2}, {-8, 6, 0, 6}, // still negative gives count
        {0, 6, 2, 0},  {3, 6, 2, 3},  {12, 6, 2, 12},               // beyond: the model clamps
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewIconInsertIndex(c.position, c.count, c.minimized), c.expected)
            << c.position << " " << c.count << " " << c.minimized;
    for (int command : {SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_FORCEMINIMIZE})
        EXPECT_TRUE(IsMinimizeCommand(command)) << command;
    for (int command : {SW_HIDE, SW_SHOWNORMAL, SW_MAXIMIZE, SW_SHOW, SW_RESTORE})
        EXPECT_FALSE(IsMinimizeCommand(command)) << command;
}

TEST(MinimizeRules, PathSectionsHoldTheirPairsInOrder)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* display;
        std::vector<std::pair<std::wstring, std::wstring>> pairs;
    };
    const Case cases[] = {
        // A docklet: no display name, so a name from the file and a path relative to the folder.
        {L"C:\\Tolvane\\docklets\\Clock\\clock.dll", L"",
         {{L"name", L"clock.dll"},
          {L"link", L"C:\\Tolvane\\docklets\\Clock\\clock.dll"},
          {L"path", L"Clock\\clock.dll"},
          {L"workFolder", L"C:\\Tolvane\\docklets\\Clock"}}},
        // A program: its display name and no relative path.
        {L"C:\\Programs\\Editor\\edit.exe", L"Editor",
         {{L"name", L"Editor"}, {L"link", L"C:\\Programs\\Editor\\edit.exe"}, {L"workFolder", L"C:\\Programs\\Editor"}}},
        // Forward slashes only: the name after the last slash, no work folder.
        {L"docs/readme", L"", {{L"name", L"readme"}, {L"link", L"docs/readme"}}},
    };
    for (const Case& c : cases) {
        ZParserINI::Section section(L"ZTDockItem");
        FillPathSection(section, c.path, c.path, c.display, L"C:\\Tolvane\\docklets\\");
        std::vector<std::pair<std::wstring, std::wstring>> pairs;
        for (const auto* pair : section.GetPairs())
            pairs.emplace_back(static_cast<const wchar_t*>(pair->key), static_cast<const wchar_t*>(pair->value));
        EXPECT_EQ(pairs, c.pairs) << c.path;
    }
}

using HookMinimize = MinimizeDockFixture;

LRESULT CALLBACK PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeWindowOfClass(const wchar_t* className)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &PlainProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, className, L"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
}

TEST_F(HookMinimize, ReportsAreTakenOnlyForOrdinaryWindowsOfPrograms)
{
    WindowThread other;
    HWND window = other.Window();
    const int before = dock->count;

    options->minimizeToDock = false;
    EXPECT_EQ(dock->OnHookMinimize(window, SW_MINIMIZE), 0) << "option off";
    options->minimizeToDock = true;
    EXPECT_EQ(dock->OnHookMinimize(dock->m_hWnd, SW_MINIMIZE), 1) << "the dock itself";

    for (int command : {SW_SHOWNORMAL, SW_MAXIMIZE, SW_SHOW, SW_HIDE})
        EXPECT_EQ(dock->OnHookMinimize(window, command), 0) << "other show command " << command;
    EXPECT_EQ(dock->OnHookMinimize(window, SW_RESTORE), 0) << "restore of an unknown window";

    HWND gdiplus = MakeWindowOfClass(L"GDI+ Hook Window Class");
    EXPECT_EQ(dock->OnHookMinimize(gdiplus, SW_MINIMIZE), 1) << "swallowed";
    EXPECT_EQ(dock->count, before) << "and nothing else happens";
    DestroyWindow(gdiplus);

    HWND frame = MakeWindowOfClass(L"EngineTestMdiFrame");
    CLIENTCREATESTRUCT client{};
    HWND mdiClient = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, frame, nullptr,
                                     GetModuleHandleW(nullptr), &client);
    HWND mdiChild = CreateWindowExW(WS_EX_MDICHILD, L"EngineTestMdiFrame", L"child", WS_CHILD | WS_VISIBLE, 0, 0, 50,
                                    50, mdiClient, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(mdiChild, nullptr);
    ASSERT_TRUE(GetWindowLongW(mdiChild, GWL_EXSTYLE) & WS_EX_MDICHILD);
    EXPECT_EQ(dock->OnHookMinimize(mdiChild, SW_MINIMIZE), 0) << "MDI child";
    DestroyWindow(frame);

    dock->AddExclusion(OwnProgramPath().c_str(), 1);
    EXPECT_EQ(dock->OnHookMinimize(window, SW_MINIMIZE), 0) << "excluded program";
    dock->RemoveExclusion(OwnProgramPath().c_str(), 1);
    EXPECT_EQ(dock->count, before);

    EXPECT_EQ(dock->OnHookMinimize(window, SW_MINIMIZE), 1) << "taken";
    EXPECT_EQ(dock->count, before + 1);
    EXPECT_EQ(dock->minimizedCount, 1);
    Settle();
    EXPECT_EQ(dock->OnHookMinimize(window, SW_MINIMIZE), 0) << "a window an item already owns";
    EXPECT_EQ(dock->count, before + 1);

    // Its restore report slides the item out and counts it off.
    ZTDockItem* item = dock->ItemByWindow(window);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(dock->OnHookMinimize(window, SW_RESTORE), 0) << "the restore proceeds";
    EXPECT_EQ(dock->minimizedCount, 0);
    EXPECT_FALSE(item->visible);
    EXPECT_TRUE(dock->TestState(StateSlideOut));
    EXPECT_EQ(dock->removalIndex, item->index);
}

TEST_F(HookMinimize, TheItemPicturesTheWindowAndHidesIt)
{
    WindowThread other(WS_OVERLAPPEDWINDOW, RECT{100, 120, 420, 360}, L"pictured");
    HWND window = other.Window();
    options->minimizePosition = 0;
    ASSERT_EQ(dock->OnHookMinimize(window, SW_MINIMIZE), 1);
    auto* item = dynamic_cast<ZTDockItemWnd*>(dock->GetItem(0));
    ASSERT_NE(item, nullptr) << "at minimizePosition 0";
    EXPECT_EQ(dock->minimizedIndex, 0);
    EXPECT_EQ(item->window, window);
    EXPECT_EQ(item->minimizedWindow, window);
    EXPECT_EQ(item->dockWindow, dock->m_hWnd);
    EXPECT_STREQ(item->name, L"pictured");
    EXPECT_EQ(item->savedRect.left, 100);
    EXPECT_EQ(item->savedRect.right, 420);
    ASSERT_NE(item->snapshot, nullptr);
    EXPECT_EQ(item->snapshot->GetWidth(), 320u);
    ASSERT_NE(item->image, nullptr);
    EXPECT_EQ(static_cast<int>(item->image->GetWidth()), dock->MagnifiedSize());
    RECT hidden{};
    GetWindowRect(window, &hidden);
    EXPECT_EQ(hidden.left, -32000);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE);
    EXPECT_EQ(dock->CreateMinimizedItem(window, 0), nullptr) << "only kind 2";
}

// A string value under HKEY_CURRENT_USER for as long as the object lives.
class RegistryValue {
public:
    RegistryValue(const wchar_t* key, const wchar_t* name, const wchar_t* value) : key(key)
    {
        HKEY opened = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) ==
            ERROR_SUCCESS) {
            RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                           static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
            RegCloseKey(opened);
        }
    }
    ~RegistryValue() { RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str()); }
    RegistryValue(const RegistryValue&) = delete;
    RegistryValue& operator=(const RegistryValue&) = delete;

private:
    std::wstring key;
};

// How many columns of the picture's first rows are clearly darker than white: the title
// bar of the pictured window, across the picture's width. The picture is the opaque part of
// the item's bitmap; its top rows lie above the program icon in the bottom-right corner.
struct TopBand {
    int width = 0;
    int darkColumns = 0;
};

TopBand TitleBandOf(Gdiplus::Bitmap& bitmap)
{
    const int side = static_cast<int>(bitmap.GetWidth());
    const int height = static_cast<int>(bitmap.GetHeight());
    std::vector<std::vector<Gdiplus::Color>> pixels(height, std::vector<Gdiplus::Color>(side));
    int top = height, left = side, right = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < side; ++x) {
            bitmap.GetPixel(x, y, &pixels[y][x]);
            if (pixels[y][x].GetA() > 200) {
                top = std::min(top, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    TopBand band;
    if (right < left)
        return band;
    for (int x = left + 1; x < right; ++x) {
        ++band.width;
        for (int y = top; y < std::min(top + 3, height); ++y) {
            const Gdiplus::Color& c = pixels[y][x];
            if (c.GetA() > 200 && (c.GetR() + c.GetG() + c.GetB()) / 3 < 215) {
                ++band.darkColumns;
                break;
            }
        }
    }
    return band;
}

TEST_F(HookMinimize, TheItemOfALargeNotepadShowsItsTitleBarAtRestAndMagnified)
{
    // A large, empty Notepad of another process: white but for its frame and title bar. It
    // draws them itself, as on Windows and in a virtual desktop (without a window manager
    // Wine's X11 driver would otherwise leave them to one and they would stay black).
    const RegistryValue decorated(L"Software\\Wine\\AppDefaults\\notepad.exe\\X11 Driver", L"Decorated", L"N");
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    StartedProgram notepad(std::wstring(windows) + L"\\notepad.exe", L"");
    HWND window = notepad.Window(L"Notepad");
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, HWND_TOP, 40, 30, 960, 720, SWP_SHOWWINDOW);
    ASSERT_TRUE(WaitFor([&] {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect.right - rect.left == 960 && IsWindowVisible(window);
    }));
    // Painted: the title bar drawn dark across the top, the page white below it.
    ASSERT_TRUE(WaitFor([&] {
        HDC dc = GetWindowDC(window);
        const COLORREF title = GetPixel(dc, 480, 10);
        const COLORREF page = GetPixel(dc, 480, 360);
        ReleaseDC(window, dc);
        return (GetRValue(title) + GetGValue(title) + GetBValue(title)) / 3 < 215 && page == RGB(255, 255, 255);
    }));
    options->minimizePosition = 0;
    ASSERT_EQ(dock->OnHookMinimize(window, SW_MINIMIZE), 1);
    auto* item = dynamic_cast<ZTDockItemWnd*>(dock->GetItem(0));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->image, nullptr);
    ASSERT_NE(item->scaledImage, nullptr);
    // Shrunk about 16 and 32 times, the title bar must still run across the picture.
    for (Gdiplus::Bitmap* picture : {item->image, item->scaledImage}) {
        const TopBand band = TitleBandOf(*picture);
        SCOPED_TRACE(picture == item->image ? "magnified picture" : "picture at rest");
        EXPECT_GT(band.width, 0);
        EXPECT_GE(band.darkColumns * 10, band.width * 8)
            << band.darkColumns << " of " << band.width << " columns show the title bar";
    }
}

using MinimizeRoundTrip = MinimizeDockFixture;

TEST_F(MinimizeRoundTrip, AClickGivesTheWindowBackAsItWas)
{
    for (bool maximized : {false, true}) {
        Settle();
        WindowThread other(WS_OVERLAPPEDWINDOW | (maximized ? WS_MAXIMIZE : 0));
        HWND window = other.Window();
        // The window reports its restore as the hook library would, while the dock waits for it.
        other.ReportRestoresTo(dock->m_hWnd, RegisteredMessages().hookMinimize);
        RECT before{};
        GetWindowRect(window, &before);

        // Reported from the window's own thread, which waits meanwhile: a window whose thread
        // moves it while another thread copies its picture can make the system read past the
        // end of the window's pixels (the display driver restores a maximized window of its own
        // accord here, where no window manager runs).
        ASSERT_EQ(other.ReportMinimizeTo(dock->m_hWnd, RegisteredMessages().hookMinimize), 1);
        EXPECT_EQ(dock->minimizedCount, 1);
        RECT hidden{};
        GetWindowRect(window, &hidden);
        EXPECT_EQ(hidden.left, -32000);
        EXPECT_EQ(hidden.top, -32000);
        EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE);
        TickUntilClear(StateGrowIn);
        ZTDockItem* item = dock->ItemByWindow(window);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->visible) << "shown once grown in";

        int handled = 1;
        EXPECT_TRUE(item->OnMouseEvent(0, 0, 0, &handled)) << maximized;
        EXPECT_EQ(dock->minimizedCount, 0);
        EXPECT_TRUE(dock->TestState(StateSlideOut));
        TickUntilClear(StateSlideOut);
        EXPECT_EQ(dock->ItemByWindow(window), nullptr) << "slid out and removed";
        EXPECT_EQ(dock->minimizedCount, 0) << "the window's own restore report counted nothing more";
        EXPECT_FALSE(IsIconic(window));
        EXPECT_EQ(IsZoomed(window) != FALSE, maximized);
        if (!maximized) {
            RECT after{};
            GetWindowRect(window, &after);
            EXPECT_TRUE(EqualRect(&after, &before));
        }
    }
}

TEST_F(MinimizeRoundTrip, ShuttingDownGivesBackEveryWindowInTheDock)
{
    WindowThread first;
    WindowThread second;
    for (HWND window : {first.Window(), second.Window()}) {
        Settle();
        ASSERT_EQ(dock->OnHookMinimize(window, SW_MINIMIZE), 1);
        ASSERT_TRUE(IsIconic(window));
    }
    EXPECT_EQ(dock->minimizedCount, 2);
    EXPECT_TRUE(dock->Shutdown());
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE); // the dock's end of the loop
    EXPECT_FALSE(IsIconic(first.Window()));
    EXPECT_FALSE(IsIconic(second.Window()));
}

TEST_F(MinimizeRoundTrip, ADraggedWindowItemStaysInTheDockWhileTheDragRuns)
{
    WindowThread other;
    ASSERT_EQ(dock->OnHookMinimize(other.Window(), SW_MINIMIZE), 1);
    auto* item = dynamic_cast<ZTDockItemWnd*>(dock->ItemByWindow(other.Window()));
    ASSERT_NE(item, nullptr);
    dock->dragItem->active = true;
    ASSERT_TRUE(dock->IsDragging());
    EXPECT_FALSE(item->OnRemove());
    EXPECT_TRUE(IsIconic(other.Window()));

    // While a shortcut is dragged, another window's minimize is left to the system: no copy
    // of the dragged shortcut takes its place.
    Settle();
    dock->dragItem->SetItem(dock->GetItem(0));
    WindowThread third;
    const int before = dock->count;
    EXPECT_EQ(dock->OnHookMinimize(third.Window(), SW_MINIMIZE), 0);
    EXPECT_EQ(dock->count, before);
    EXPECT_FALSE(dock->TestState(StateGrowIn));
    dock->dragItem->active = false;
    EXPECT_TRUE(item->OnRemove());
    EXPECT_FALSE(IsIconic(other.Window()));
}

TEST_F(MinimizeRoundTrip, ARestoreWhileTheRowIsBusyWaitsItsTurn)
{
    WindowThread first;
    WindowThread second;
    for (HWND window : {first.Window(), second.Window()}) {
        Settle();
        ASSERT_EQ(dock->OnHookMinimize(window, SW_MINIMIZE), 1);
    }
    Settle();
    ASSERT_EQ(dock->minimizedCount, 2);

    // Restored one after the other: the second report finds the first item sliding out.
    dock->OnHookMinimize(first.Window(), SW_RESTORE);
    dock->OnHookMinimize(second.Window(), SW_RESTORE);
    ASSERT_TRUE(dock->TestState(StateSlideOut));
    TickUntilClear(StateSlideOut); // the second slide follows the first at once
    EXPECT_EQ(dock->ItemByWindow(first.Window()), nullptr);
    EXPECT_EQ(dock->ItemByWindow(second.Window()), nullptr);
    EXPECT_EQ(dock->minimizedCount, 0);

    // Minimized again, both come in again.
    for (HWND window : {first.Window(), second.Window()}) {
        Settle();
        EXPECT_EQ(dock->OnHookMinimize(window, SW_MINIMIZE), 1);
    }
    Settle();
    EXPECT_EQ(dock->minimizedCount, 2);

    // A window minimized again while its restore still waits stays with its item.
    dock->OnHookMinimize(first.Window(), SW_RESTORE);
    dock->OnHookMinimize(second.Window(), SW_RESTORE);
    EXPECT_EQ(dock->OnHookMinimize(second.Window(), SW_MINIMIZE), 1);
    RECT hidden{};
    GetWindowRect(second.Window(), &hidden);
    EXPECT_EQ(hidden.left, -32000);
    TickUntilClear(StateSlideOut);
    EXPECT_FALSE(dock->TestState(StateSlideOut)) << "no restore waits any more";
    EXPECT_NE(dock->ItemByWindow(second.Window()), nullptr);
    EXPECT_EQ(dock->minimizedCount, 1);
}

TEST_F(MinimizeRoundTrip, AWindowClosedWhileInTheDockTakesItsItemAlong)
{
    options->newApplications = false;
    // Two windows in the dock; the program of the first ends (or the item's menu closed it).
    auto closing = std::make_unique<WindowThread>();
    WindowThread staying;
    const HWND closed = closing->Window();
    for (HWND window : {closed, staying.Window()}) {
        Settle();
        ASSERT_EQ(dock->OnHookMinimize(window, SW_MINIMIZE), 1);
    }
    Settle();
    ASSERT_EQ(dock->minimizedCount, 2);
    closing.reset();
    ASSERT_FALSE(IsWindow(closed));

    // The next running-program scan (timer 33) slides its item out; the other one stays.
    dock->SendMessage(WM_TIMER, ZTDockWnd::kRunningScanTimer, 0);
    EXPECT_TRUE(dock->TestState(StateSlideOut));
    TickUntilClear(StateSlideOut);
    EXPECT_EQ(dock->ItemByWindow(closed), nullptr) << "no picture of a window that is gone";
    EXPECT_EQ(dock->minimizedCount, 1);
    EXPECT_NE(dock->ItemByWindow(staying.Window()), nullptr);
    EXPECT_TRUE(IsIconic(staying.Window())) << "the other window stays in the dock";
    dock->SendMessage(WM_TIMER, ZTDockWnd::kRunningScanTimer, 0);
    EXPECT_FALSE(dock->TestState(StateSlideOut));
}

using RunningScan = MinimizeDockFixture;

std::vector<CString>& FakeProcesses()
{
    static std::vector<CString> list;
    return list;
}
std::vector<CString> ListFakeProcesses() { return FakeProcesses(); }

TEST_F(RunningScan, SeesRunningProgramsButNeverTemporaryFiles)
{
    const std::wstring paths[2] = {Backslashed(WINPROG_PATH), Backslashed(WINPROG_TMP_PATH)};
    const StartedProgram programs[2] = {StartedProgram(paths[0]), StartedProgram(paths[1])};
    // Both have started and wait for input, their modules loaded.
    for (const auto& program : programs) {
        ASSERT_TRUE(program.Started());
        ASSERT_EQ(WaitForInputIdle(program.Process(), 15000), 0u);
    }
    ZTDockWnd::ProcessMap running;
    dock->ScanProcesses(running);
    EXPECT_EQ(running.count(UpperPathKey(paths[0].c_str())), 1u) << "the window program, by its upper-case path";
    for (const auto& [key, path] : running)
        EXPECT_EQ(key.Find(L".TMP"), -1) << static_cast<const wchar_t*>(path);
}

TEST_F(RunningScan, NewProgramsGetOneIconPerScanAndLoseItWhenTheyEnd)
{
    SetProcessListFunction(&ListFakeProcesses);
    FakeProcesses() = {L"C:\\Apps\\first.exe", L"C:\\Apps\\second.exe", L"C:\\Apps\\excluded.exe"};
    dock->AddExclusion(L"C:\\Apps\\excluded.exe", 0);
    const int before = dock->count;
    Settle(); // the slide-in is over

    dock->RunningScan();
    ASSERT_EQ(dock->count, before + 1) << "one new icon per scan";
    ZTDockItem* first = dock->ItemByLinkKey(L"C:\\APPS\\FIRST.EXE");
    ASSERT_NE(first, nullptr) << "in map order";
    EXPECT_TRUE(first->sameInstance);
    EXPECT_FALSE(first->savable);
    EXPECT_TRUE(first->HasOperation(ZTItemOpBounce::kind)) << "new items bounce in";
    dock->RunningScan();
    EXPECT_EQ(dock->count, before + 1) << "nothing while the first icon grows in";
    Settle();
    dock->RunningScan();
    ASSERT_EQ(dock->count, before + 2);
    ZTDockItem* second = dock->ItemByLinkKey(L"C:\\APPS\\SECOND.EXE");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->running);
    Settle();
    dock->RunningScan();
    EXPECT_EQ(dock->count, before + 2) << "the excluded program gets no icon";
    EXPECT_EQ(dock->ItemByLinkKey(L"C:\\APPS\\EXCLUDED.EXE"), nullptr);

    // The first program ends while its properties are open.
    HWND properties = MakeWindowOfClass(L"EngineTestPropertiesDialog");
    fakeDialogs->propertiesWindow = properties;
    fakeDialogs->propertiesItem = first;
    FakeProcesses() = {L"C:\\Apps\\second.exe"};
    dock->RunningScan();
    EXPECT_FALSE(first->running);
    EXPECT_TRUE(dock->TestState(StateSlideOut));
    EXPECT_EQ(dock->removalIndex, first->index);
    EXPECT_FALSE(IsWindow(properties)) << "the dialog got WM_CLOSE";
}

TEST_F(RunningScan, ShortcutsLightUpWhileTheirProgramRuns)
{
    SetProcessListFunction(&ListFakeProcesses);
    options->newApplications = false;
    auto* shortcut = new ZTDockItem(dock.get());
    shortcut->SetLink(L"C:\\Apps\\tool.exe");
    dock->InsertItem(shortcut, 0);
    FakeProcesses() = {L"\\??\\C:\\Apps\\Tool.exe"};
    dock->redraw = 0;
    dock->RunningScan();
    EXPECT_TRUE(shortcut->running) << "native path, other capitals";
    EXPECT_NE(dock->redraw, 0);
    FakeProcesses().clear();
    dock->RunningScan();
    EXPECT_FALSE(shortcut->running);
    EXPECT_FALSE(dock->TestState(StateSlideOut)) << "a kept shortcut stays";
}

TEST_F(RunningScan, ItemsFromAPathBounceOnlyWhenAskedAndNeverForWindows)
{
    struct Case {
        int kind;
        bool animate;
        bool bounces;
    };
    const Case cases[] = {{0, true, true}, {0, false, false}, {2, true, false}};
    for (const Case& c : cases) {
        Settle();
        options->itemAnimationNew = c.animate;
        ZTDockItem* item = dock->AddItemFromPath(dock->count, c.kind, L"C:\\Apps\\x.exe", L"C:\\Apps\\x.exe");
        ASSERT_NE(item, nullptr) << c.kind;
        EXPECT_TRUE(item->visible);
        EXPECT_TRUE(item->keepAspect);
        EXPECT_STREQ(item->link, L"C:\\Apps\\x.exe");
        EXPECT_STREQ(item->workFolder, L"C:\\Apps");
        EXPECT_EQ(item->HasOperation(ZTItemOpBounce::kind), c.bounces) << c.kind << c.animate;
    }
    // Beyond the row: the model clamps the index.
    Settle();
    ZTDockItem* last = dock->AddItemFromPath(dock->count + 7, 0, L"C:\\y.exe", L"C:\\y.exe");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->index, dock->count - 1);
}

} // namespace
} // namespace tolvane::test
