// The dock's settings sheet opened and closed again and again, as a person does it: the sheet
// is opened by the dock's settings command, its tabs are visited with clicks on them and it is
// closed with a click on its "Ok" button (the display's own mouse). Each series repeats one way
// of using it: opening and closing only (the first tab), visiting one further tab, or visiting
// all seven; the dock program's figures before and after a series give what one opening leaves
// behind. A plain property sheet of seven empty pages, opened and closed the same number of
// times in this program, shows what the system itself keeps per sheet (under Wine a fresh
// process's heap grows over its first few dozen sheets and then stays: compare equal counts).
// The real dock program from a copy of the program folder. Usage:
//   settings_sheet_bench [openings] [series ...]   (default 30; series: open, tab1 .. tab6,
//   all, plain; default plain, open and all, a few minutes: the single tabs on request)
// Run with wine64 on a display.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DockProgramRun.h"
#include "ProcessFigures.h"
#include "ProcessWindow.h"
#include "XInput.h"
#include "dock-resources/ResourceIds.h"

namespace {

using namespace tolvane::test;

constexpr int kTabs = 7;
constexpr int kWarmUp = 3; // pages, fonts and pictures that load once per process settle first

// What the process holds; under Wine its working set is the resident memory of its Unix
// process, of which the anonymous part (heaps, not mapped files) is read where found.
struct Figures {
    suite::test::ProcessFigures process;
    size_t anonymousKiB = 0;
};

// The /proc status file of the Unix process that runs the Windows program at that path (Wine
// puts the program's Windows path first on the command line of its Unix process).
std::string FindUnixStatus(const std::string& programPath)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::string();
    std::string result;
    do {
        if (found.cFileName[0] < '0' || found.cFileName[0] > '9')
            continue;
        const std::string folder = std::string("Z:\\proc\\") + found.cFileName;
        HANDLE file = CreateFileA((folder + "\\cmdline").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        char line[1024] = {};
        DWORD read = 0;
        ReadFile(file, line, sizeof(line) - 1, &read, nullptr);
        CloseHandle(file);
        // The arguments are separated by zeros: the program's path is the first of them.
        if (_stricmp(line, programPath.c_str()) == 0) {
            result = folder + "\\status";
            break;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return result;
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow(text.size() * 3 + 1, '\0');
    const int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, narrow.data(),
                                           static_cast<int>(narrow.size()), nullptr, nullptr);
    narrow.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return narrow;
}

size_t StatusField(const std::string& status, const char* field)
{
    const size_t at = status.find(field);
    return at == std::string::npos ? 0 : std::strtoull(status.c_str() + at + std::strlen(field), nullptr, 10);
}

Figures Read(HANDLE process, const std::string& unixStatus)
{
    Figures figures;
    figures.process = suite::test::ReadProcessFigures(process);
    HANDLE file = CreateFileA(unixStatus.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        std::string status(4096, '\0');
        DWORD read = 0;
        ReadFile(file, status.data(), static_cast<DWORD>(status.size() - 1), &read, nullptr);
        CloseHandle(file);
        status.resize(read);
        figures.anonymousKiB = StatusField(status, "RssAnon:");
    }
    return figures;
}

void PrintGrowth(const char* series, int openings, const Figures& before, const Figures& after)
{
    const suite::test::ProcessFigures &a = before.process, &b = after.process;
    const auto per = [openings](double from, double to) { return (to - from) / openings; };
    const auto kib = [](SIZE_T bytes) { return static_cast<double>(bytes / 1024); };
    std::printf("sheet %-6s %3d openings: handles %5lu -> %5lu  gdi %5lu -> %5lu  windows %3lu -> %3lu  "
                "working set %6.0f -> %6.0f KiB  anonymous %6zu -> %6zu KiB\n",
                series, openings, a.handles, b.handles, a.gdiObjects, b.gdiObjects, a.topLevelWindows,
                b.topLevelWindows, kib(a.workingSet), kib(b.workingSet), before.anonymousKiB, after.anonymousKiB);
    std::printf("sheet %-6s per opening: handles %+.2f  gdi %+.2f  windows %+.2f  working set %+.1f KiB  "
                "anonymous %+.1f KiB\n",
                series, per(a.handles, b.handles), per(a.gdiObjects, b.gdiObjects),
                per(a.topLevelWindows, b.topLevelWindows), per(kib(a.workingSet), kib(b.workingSet)),
                per(static_cast<double>(before.anonymousKiB), static_cast<double>(after.anonymousKiB)));
    std::fflush(stdout);
}

struct SheetSearch {
    DWORD dockId;
    HWND found;
};

BOOL CALLBACK CheckSheet(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<SheetSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (owner == search->dockId && std::wcscmp(name, L"#32770") == 0 && IsWindowVisible(window) &&
        FindWindowExW(window, nullptr, L"SysTabControl32", nullptr)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The dock's settings sheet: its visible dialog window with a tab control.
HWND FindSheet(DWORD dockId)
{
    SheetSearch search{dockId, nullptr};
    EnumWindows(CheckSheet, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class SheetUse {
public:
    SheetUse(HWND dock, DWORD dockId) : dock(dock), dockId(dockId) {}

    // One opening: the sheet opens, shows each tab of `tabs` in turn and closes by its button.
    bool Use(const std::vector<int>& tabs)
    {
        PostMessageW(dock, WM_COMMAND, ID_DOCK_SETTINGS, 0); // what the dock menu's item sends
        HWND sheet = nullptr;
        if (!WaitFor([&] { return (sheet = FindSheet(dockId)) != nullptr && GetForegroundWindow() == sheet; })) {
            std::printf("sheet: did not open in front\n");
            return false;
        }
        const HWND tabControl = FindWindowExW(sheet, nullptr, L"SysTabControl32", nullptr);
        for (int tab : tabs) {
            POINT middle{};
            if (!TabMiddle(tabControl, tab, middle) || !Xdotool(L"mousemove " + At(middle) + L" sleep 0.05 click 1") ||
                !WaitFor([&] { return SendMessageW(tabControl, TCM_GETCURSEL, 0, 0) == tab; }, 5000)) {
                std::printf("sheet: tab %d not shown\n", tab);
                Close(sheet);
                return false;
            }
            // The page has been created once the sheet answers.
            SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
        }
        return Close(sheet);
    }

private:
    // The screen point in the middle of a tab: the tab control of another process writes the
    // tab's rectangle into memory of that process, read back from there.
    bool TabMiddle(HWND tabControl, int tab, POINT& middle)
    {
        DWORD ownerId = 0;
        GetWindowThreadProcessId(tabControl, &ownerId);
        const suite::test::OwnedHandle owner(
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, ownerId));
        if (!owner)
            return false;
        void* remote = VirtualAllocEx(owner.Get(), nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
        if (!remote)
            return false;
        RECT rect{};
        const bool found = SendMessageW(tabControl, TCM_GETITEMRECT, static_cast<WPARAM>(tab),
                                        reinterpret_cast<LPARAM>(remote)) &&
                           ReadProcessMemory(owner.Get(), remote, &rect, sizeof(rect), nullptr);
        VirtualFreeEx(owner.Get(), remote, 0, MEM_RELEASE);
        if (!found)
            return false;
        middle = POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        return ClientToScreen(tabControl, &middle) != FALSE;
    }

    bool Close(HWND sheet)
    {
        // The sheet's own button; the hidden standard one is found as well by a search that ignores case.
        HWND ok = nullptr;
        for (HWND child = FindWindowExW(sheet, nullptr, L"Button", nullptr); child && !ok;
             child = FindWindowExW(sheet, child, L"Button", nullptr)) {
            wchar_t text[8] = {};
            GetWindowTextW(child, text, 8);
            if (IsWindowVisible(child) && std::wcscmp(text, L"Ok") == 0)
                ok = child;
        }
        RECT place{};
        if (!ok || !GetWindowRect(ok, &place)) {
            std::printf("sheet: no Ok button\n");
            PostMessageW(sheet, WM_CLOSE, 0, 0);
        } else {
            const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
            Xdotool(L"mousemove " + At(middle) + L" sleep 0.05 click 1");
        }
        const bool closed = WaitFor([&] { return !IsWindow(sheet); }, 10000);
        if (!closed)
            std::printf("sheet: did not close\n");
        MovePointer(Away());
        return closed;
    }

    static POINT Away() { return POINT{640, 200}; }

    HWND dock;
    DWORD dockId;
};

// Seven empty pages of a system property sheet, made from one in-memory template.
struct PlainTemplate {
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
};

INT_PTR CALLBACK PlainPage(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// What a system property sheet without any of the dock's code keeps per opening, in this
// program: opened modeless, every tab shown, destroyed.
void RunPlainSheets(int openings)
{
    static PlainTemplate page{{WS_CHILD | DS_CONTROL, 0, 0, 0, 0, 200, 120}, 0, 0, 0};
    const auto once = [] {
        PROPSHEETPAGEW pages[kTabs] = {};
        const wchar_t* titles[kTabs] = {L"One", L"Two", L"Three", L"Four", L"Five", L"Six", L"Seven"};
        for (int i = 0; i < kTabs; ++i) {
            pages[i].dwSize = sizeof(PROPSHEETPAGEW);
            pages[i].dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
            pages[i].pResource = &page.dialog;
            pages[i].pfnDlgProc = PlainPage;
            pages[i].pszTitle = titles[i];
        }
        PROPSHEETHEADERW header = {};
        header.dwSize = sizeof(header);
        header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_NOAPPLYNOW;
        header.pszCaption = L"Plain";
        header.nPages = kTabs;
        header.ppsp = pages;
        const HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
        if (!sheet)
            return;
        // What waits now; bounded, since a timer or repaint may always have one more.
        const auto pump = [] {
            MSG message;
            for (int i = 0; i < 200 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i)
                DispatchMessageW(&message);
        };
        for (int i = 1; i < kTabs; ++i) {
            SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
            pump();
        }
        DestroyWindow(sheet);
        pump();
    };
    // Its own Unix process is not told apart from others of the same name: only the working set.
    const std::string status;
    for (int i = 0; i < kWarmUp; ++i)
        once();
    const Figures before = Read(GetCurrentProcess(), status);
    for (int i = 0; i < openings; ++i)
        once();
    PrintGrowth("plain", openings, before, Read(GetCurrentProcess(), status));
}

bool Wanted(const std::vector<std::string>& chosen, const char* series)
{
    if (chosen.empty())
        return std::string(series) == "plain" || std::string(series) == "open" || std::string(series) == "all";
    for (const std::string& name : chosen)
        if (name == series)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const std::vector<std::string> chosen(argv + (argc > 1 ? 2 : 1), argv + argc);
    if (!HasXdotool()) {
        std::printf("sheet: xdotool is not installed\n");
        return 1;
    }
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    if (Wanted(chosen, "plain"))
        RunPlainSheets(openings);

    struct Series {
        const char* name;
        std::vector<int> tabs;
    };
    const std::vector<Series> series = {{"open", {}},   {"tab1", {1}}, {"tab2", {2}}, {"tab3", {3}},
                                        {"tab4", {4}},  {"tab5", {5}}, {"tab6", {6}},
                                        {"all", {1, 2, 3, 4, 5, 6}}};
    bool anyDock = false;
    for (const Series& s : series)
        anyDock = anyDock || Wanted(chosen, s.name);
    if (!anyDock)
        return 0;

    TempFolder folder;
    const std::wstring copy = CopyProgramFolder(folder, [](ZTDockOptions& options) {
        KeepToTheTestsItems(options);
        options.saveOnExit = false;
    });
    if (copy.empty()) {
        std::printf("sheet: the program folder could not be copied\n");
        return 1;
    }
    MovePointer(POINT{640, 200});
    HWND dock = nullptr;
    auto dockProgram = StartDockAtTheBottom(copy, dock);
    if (!dock) {
        std::printf("sheet: the dock did not start\n");
        return 1;
    }
    const std::string status = FindUnixStatus(Narrow(copy + L"\\Tolvane.exe"));
    if (status.empty())
        std::printf("sheet: the dock's Unix process was not found; its memory is not shown\n");
    // Reading the GDI objects' count reads the dock's whole GDI handle table (1.5 MiB), which
    // is resident in the dock from then on: read once before, so that no series pays for it.
    Read(dockProgram->Process(), status);
    SheetUse use(dock, dockProgram->Id());
    int failed = 0;
    for (const Series& s : series) {
        if (!Wanted(chosen, s.name))
            continue;
        for (int i = 0; i < kWarmUp; ++i)
            failed += use.Use(s.tabs) ? 0 : 1;
        const Figures before = Read(dockProgram->Process(), status);
        for (int i = 0; i < openings; ++i)
            failed += use.Use(s.tabs) ? 0 : 1;
        PrintGrowth(s.name, openings, before, Read(dockProgram->Process(), status));
    }
    std::printf("sheet: %d openings failed\n", failed);
    PostMessageW(dock, WM_COMMAND, ID_DOCK_EXIT, 0);
    dockProgram->Ended(15000);
    return failed == 0 ? 0 : 1;
}
