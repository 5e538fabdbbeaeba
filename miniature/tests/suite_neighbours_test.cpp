// The suite's other two programs running beside the tool: the dock's row window and the
// shadow tool's edge windows around a captioned window are neither miniatures nor windows
// that showing the desktop moves away, while the captioned window itself is both.
#include "DesktopShower.h"
#include "FolderCopy.h"
#include "SettingsStore.h"
#include "SnapshotCache.h"
#include "StartedProgram.h"
#include "TempAppData.h"
#include "TempFolder.h"
#include "WaitFor.h"
#include "WindowUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 20000)
{
    return suite::test::WaitPumpingFor(condition, milliseconds);
}

// A program started from a private copy of its folder, ended with the test.
class CopiedProgram
{
public:
    CopiedProgram(const std::wstring& sourceFolder, const std::wstring& folder, const wchar_t* exeName,
                  const wchar_t* arguments)
    {
        if (suite::test::CopyTree(sourceFolder, folder))
            program = std::make_unique<suite::test::StartedProgram>(folder + L"\\" + exeName, folder, arguments);
        started = program && program->Started();
    }

    // The program's visible top-level windows of that class.
    std::vector<HWND> VisibleWindows(const wchar_t* className) const
    {
        std::vector<HWND> found;
        for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
             window = FindWindowExW(nullptr, window, className, nullptr))
        {
            DWORD processId = 0;
            GetWindowThreadProcessId(window, &processId);
            if (started && processId == program->Id() && IsWindowVisible(window))
                found.push_back(window);
        }
        return found;
    }

    bool started = false;
    std::unique_ptr<suite::test::StartedProgram> program;
};

std::wstring Backslashed(std::wstring path)
{
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    while (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool OnRect(HWND window, const RECT& area)
{
    const RECT rect = WindowRect(window);
    RECT overlap;
    return IntersectRect(&overlap, &rect, &area) != FALSE;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

TEST(SuiteNeighbours, DockAndShadowWindowsAreNoMiniaturesAndStayWhenTheDesktopShows)
{
    TempAppData appData;
    const suite::test::TempFolder programs(L"vistrel-neighbours");
    const std::wstring& folder = programs.Path();

    // A captioned window of an ordinary program, for the shadow tool to shadow.
    HWND ordinary = CreateWindowExW(0, L"STATIC", L"Neighbours test window", WS_OVERLAPPEDWINDOW, 300, 200, 400,
                                    300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(ordinary, nullptr);

    // The shadow tool with its language chosen, so that it starts without asking.
    const std::wstring shadowFolder = folder + L"\\Sorvel";
    CreateDirectoryW(shadowFolder.c_str(), nullptr);
    WritePrivateProfileStringW(L"GENERAL", L"LANGUAGE_FILE", L"English.lang", (shadowFolder + L"\\Sorvel.ini").c_str());
    CopiedProgram shadows(Backslashed(SORVEL_FOLDER), shadowFolder, L"Sorvel.exe", L"");
    CopiedProgram dock(Backslashed(TOLVANE_FOLDER), folder + L"\\Tolvane", L"Tolvane.exe", L"-debug");
    ASSERT_TRUE(shadows.started);
    ASSERT_TRUE(dock.started);
    ASSERT_TRUE(WaitFor([&] { return !dock.VisibleWindows(L"ZTDockClass").empty(); })) << "the dock never showed";
    ASSERT_TRUE(FindWindowW(L"SorvelClass", nullptr) != nullptr ||
                WaitFor([] { return FindWindowW(L"SorvelClass", nullptr) != nullptr; }));

    ShowWindow(ordinary, SW_SHOWNORMAL);
    UpdateWindow(ordinary);
    ASSERT_TRUE(WaitFor([&] { return !shadows.VisibleWindows(L"SorvelEdgeClass").empty(); }))
        << "the captioned window got no shadow";

    std::vector<HWND> neighbours = shadows.VisibleWindows(L"SorvelEdgeClass");
    const std::vector<HWND> dockWindows = dock.VisibleWindows(L"ZTDockClass");
    neighbours.insert(neighbours.end(), dockWindows.begin(), dockWindows.end());

    SnapshotCache& cache = GetSnapshotCache();
    const std::vector<MonitorRect> monitors = GetMonitorRects();
    EXPECT_TRUE(cache.IsCandidateWindow(ordinary, monitors));
    for (HWND window : neighbours)
    {
        wchar_t className[100] = L"";
        GetClassNameW(window, className, 100);
        EXPECT_FALSE(cache.IsCandidateWindow(window, monitors)) << "a miniature of a " << className << " window";
    }

    const RECT ordinaryBefore = WindowRect(ordinary);
    DesktopShower shower;
    shower.Show();
    // The dock may still be sliding its items in: what counts is that it stays on the screen.
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_FALSE(OnRect(ordinary, screen)) << "the captioned window stayed";
    for (HWND window : dockWindows)
        EXPECT_TRUE(OnRect(window, screen)) << "the dock went off the screen";
    shower.Restore();
    EXPECT_TRUE(SameRect(WindowRect(ordinary), ordinaryBefore));
    DestroyWindow(ordinary);
}
