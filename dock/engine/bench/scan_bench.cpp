// Prints what one running-program scan costs (timer 33, once a second on the UI thread):
// the processes the system lists, and the milliseconds of a full scan (process list, module
// paths, the map, the running indicators of 60 shortcut items, the new-application step).
// Run with wine64 from anywhere.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/CZTDockApp.h"
#include "engine/Launch.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ZTDockOptions.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kShortcuts = 60;
constexpr int kRounds = 20;

} // namespace

int wmain()
{
    CZTDockApp app; // COM, GDI+ and the application lock, as in the dock
    ZTDockOptions options;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    options.appFolder = temp;
    options.newApplications = true;
    ZTDockWnd dock(&options, nullptr);
    while (dock.count > 0)
        dock.RemoveItem(0);
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    // Shortcuts to programs, a few of which run (the Wine services), most not.
    const wchar_t* programs[] = {L"services.exe", L"winedevice.exe", L"explorer.exe", L"notepad.exe", L"regedit.exe"};
    for (int i = 0; i < kShortcuts; ++i) {
        auto* item = new ZTDockItem(&dock);
        std::wstring link = std::wstring(system) + L"\\" + programs[i % 5];
        if (i >= 5)
            link = std::wstring(system) + L"\\tool" + std::to_wstring(i) + L".exe";
        item->SetLink(link.c_str());
        dock.InsertItem(item, dock.count);
    }
    // Every running program is excluded from new icons: the step runs but adds nothing, so
    // each round measures the same work.
    ZTDockWnd::ProcessMap running;
    dock.ScanProcesses(running);
    for (const auto& [key, path] : running)
        dock.AddExclusion(path, 0);

    const int processes = static_cast<int>(tolvane::ListProcessPaths().size());
    double total = 0;
    double worst = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        dock.RunningScan();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        total += ms;
        worst = std::max(worst, ms);
    }
    int lit = 0;
    for (ZTDockItem* item : dock.items)
        lit += item->running ? 1 : 0;
    std::printf("scan_bench: %d processes seen, %d shortcut items (%d running)\n", processes, kShortcuts, lit);
    std::printf("scan_bench: one full running scan %.3f ms mean, %.3f ms worst over %d scans\n", total / kRounds, worst,
                kRounds);
    return 0;
}
