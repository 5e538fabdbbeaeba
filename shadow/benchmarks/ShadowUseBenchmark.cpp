// Prints what the running Sorvel.exe holds (handles, GDI objects, threads, windows,
// memory) while windows of another process (this one) open, move, resize, maximize,
// minimize, restore and close around it, every 50 of 200 cycles; and the CPU time it
// spends at rest, with no window about and with the shadows of five windows shown.
// Usage: shadow_use_benchmark [cycles] [seconds of each rest] [program folder]
//        (default 200, 60 and the build's own Sorvel folder)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProcessFigures.h"
#include "State.h"
#include "TestSupport.h"

namespace {


bool Copy(const std::string& from, const std::string& to) { return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0; }

// CPU time of the process in milliseconds, from the /proc entry of its Unix process where
// there is one (Wine, found by the Windows path of its program on its command line; Wine
// answers GetProcessTimes for another process with the caller's own times), else from
// GetProcessTimes.
class CpuClock {
public:
    CpuClock(HANDLE process, std::string program) : process_(process), program_(std::move(program)) {
        unixStat_ = FindUnixStat();
    }
    double Milliseconds() {
        if (!unixStat_.empty())
            return ReadUnixStat();
        FILETIME created, ended, kernel, user;
        if (GetProcessTimes(process_, &created, &ended, &kernel, &user))
            return (Ticks(kernel) + Ticks(user)) / 10000.0;
        return -1;
    }

private:
    static double Ticks(const FILETIME& time) {
        return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    }
    std::string FindUnixStat() const {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
        if (search == INVALID_HANDLE_VALUE)
            return "";
        std::string result;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || found.cFileName[0] < '0' ||
                found.cFileName[0] > '9')
                continue;
            std::string folder = std::string("Z:\\proc\\") + found.cFileName;
            std::string line = ReadFileText(folder + "\\cmdline");
            if (_strnicmp(line.c_str(), program_.c_str(), program_.size()) == 0) {
                result = folder + "\\stat";
                break;
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return result;
    }
    double ReadUnixStat() const {
        if (unixStat_.empty())
            return -1;
        std::string stat = ReadFileText(unixStat_);
        size_t at = stat.rfind(')');
        if (at == std::string::npos)
            return -1;
        // After the name: state, then fields 4 to 13, then utime and stime (clock ticks of 10 ms).
        const char* p = stat.c_str() + at + 2;
        unsigned long long values[13] = {};
        for (int field = 0; field < 13 && *p; ++field) {
            while (*p == ' ')
                ++p;
            values[field] = strtoull(p, const_cast<char**>(&p), 10);
            while (*p && *p != ' ')
                ++p;
        }
        return (values[11] + values[12]) * 10.0;
    }
    HANDLE process_;
    std::string program_;
    std::string unixStat_;
};

void PrintFigures(const char* when, HANDLE process) {
    const suite::test::ProcessFigures f = suite::test::ReadProcessFigures(process);
    printf("shadow_use %-22s handles %5lu  gdi %5lu (bitmaps %4lu)  threads %3lu  windows %4lu  working set %6zu KiB"
           "  private %6zu KiB\n",
           when, f.handles, f.gdiObjects, f.gdiBitmaps, f.threads, f.topLevelWindows,
           static_cast<size_t>(f.workingSet / 1024), static_cast<size_t>(f.privateBytes / 1024));
    fflush(stdout);
}

// One window's life as a user meets it: it opens, is dragged about, resized, maximized
// and restored, minimized and restored, and closed; each step waits (with a bound) for
// the shadow to follow.
// The edges there before the cycles: Wine's own windows (its system tray window, the
// hidden taskbar) have shadows too.
int g_restEdges = 0, g_restVisible = 0;

void Cycle(int index) {
    const int x = 100 + (index % 7) * 40, y = 80 + (index % 5) * 30;
    HWND window = CreateWindowExA(0, "ShadowUseTarget", "target", WS_OVERLAPPEDWINDOW, x, y, 420, 300, nullptr, nullptr,
                                  nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    WaitFor([&] { return VisibleEdgeWindowCount() == g_restVisible + 4; }, 3000);
    for (int step = 1; step <= 5; ++step)
        SetWindowPos(window, nullptr, x + step * 15, y + step * 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpMessagesFor(20);
    SetWindowPos(window, nullptr, 0, 0, 520 + index % 3 * 20, 360, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessagesFor(20);
    ShowWindow(window, SW_MAXIMIZE);
    WaitFor([&] { return VisibleEdgeWindowCount() == g_restVisible; }, 2000);
    ShowWindow(window, SW_RESTORE);
    WaitFor([&] { return VisibleEdgeWindowCount() == g_restVisible + 4; }, 2000);
    ShowWindow(window, SW_MINIMIZE);
    WaitFor([&] { return VisibleEdgeWindowCount() == g_restVisible; }, 2000);
    ShowWindow(window, SW_RESTORE);
    WaitFor([&] { return VisibleEdgeWindowCount() == g_restVisible + 4; }, 2000);
    DestroyWindow(window);
    WaitFor([&] { return EdgeWindowCount() == g_restEdges; }, 3000);
}

// Answers this thread's windows while it waits, without spending CPU of its own.
void WaitQuietly(DWORD milliseconds) {
    DWORD start = GetTickCount();
    for (DWORD passed = 0; passed < milliseconds; passed = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

void Rest(const char* what, CpuClock& clock, int seconds) {
    double before = clock.Milliseconds();
    WaitQuietly(static_cast<DWORD>(seconds) * 1000);
    double after = clock.Milliseconds();
    if (before < 0 || after < 0)
        printf("shadow_use cpu at rest, %-22s: not readable here\n", what);
    else
        printf("shadow_use cpu at rest, %-22s: %6.0f ms in %d s (%.2f%%)\n", what, after - before, seconds,
               (after - before) / (seconds * 10.0));
    fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? atoi(argv[1]) : 200;
    const int restSeconds = argc > 2 ? atoi(argv[2]) : 60;
    const std::string kOut = argc > 3 ? argv[3] : WindowsPath(SORVEL_OUT_DIR);
    TempFolder folder("shadow-use");
    CreateDirectoryA(folder.File("Languages").c_str(), nullptr);
    if (!Copy(kOut + "\\Sorvel.exe", folder.File("Sorvel.exe")) || !Copy(kOut + "\\Sorvel.dll", folder.File("Sorvel.dll")) ||
        !Copy(kOut + "\\Languages\\English.lang", folder.File("Languages\\English.lang"))) {
        printf("shadow_use: the program files are missing in %s\n", kOut.c_str());
        return 1;
    }
    WriteFileText(folder.File("Sorvel.ini"), "[GENERAL]\r\nLANGUAGE_FILE=English.lang\r\n");
    if (FindRunningSorvel()) {
        printf("shadow_use: another Sorvel runs already\n");
        return 1;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION sorvel{};
    std::string command = folder.File("Sorvel.exe");
    command.insert(command.begin(), '"');
    command.push_back('"');
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.Path().c_str(), &startup,
                        &sorvel)) {
        printf("shadow_use: Sorvel did not start\n");
        return 1;
    }
    HWND main = nullptr;
    WaitFor([&] { return (main = FindRunningSorvel()) != nullptr; }, 20000);
    if (!main) {
        printf("shadow_use: Sorvel's window did not appear\n");
        TerminateProcess(sorvel.hProcess, 1);
        return 1;
    }
    RegisterPlainClasses({"ShadowUseTarget"}, true);
    PumpMessagesFor(1000);
    g_restEdges = EdgeWindowCount();
    g_restVisible = VisibleEdgeWindowCount();
    CpuClock clock(sorvel.hProcess, folder.File("Sorvel.exe"));

    // A few cycles first: buffers, the GDI+ start and the hook reach settle once.
    for (int i = 0; i < 5; ++i)
        Cycle(i);
    PrintFigures("after 5 cycles", sorvel.hProcess);
    for (int i = 1; i <= cycles; ++i) {
        Cycle(i);
        if (i % 50 == 0 || i == cycles) {
            char when[32];
            snprintf(when, sizeof when, "after %d more", i);
            PrintFigures(when, sorvel.hProcess);
        }
    }

    Rest("no window", clock, restSeconds);
    std::vector<HWND> five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(CreateWindowExA(0, "ShadowUseTarget", "resting", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60 + i * 150,
                                       60 + i * 100, 400, 300, nullptr, nullptr, nullptr, nullptr));
    }
    WaitFor([&] { return VisibleEdgeWindowCount() == g_restVisible + 20; }, 5000);
    PumpMessagesFor(2000);
    Rest("five shadows shown", clock, restSeconds);
    PrintFigures("with five shadows", sorvel.hProcess);
    for (HWND w : five)
        DestroyWindow(w);
    PumpMessagesFor(500);

    PostMessageA(main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(sorvel.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(sorvel.hProcess, 1);
    CloseHandle(sorvel.hProcess);
    CloseHandle(sorvel.hThread);
    return 0;
}
