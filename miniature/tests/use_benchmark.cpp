// What the running Vistrel.exe keeps over a day of use: the miniature view opened with its
// hotkey and closed with Escape (real key presses on the display) again and again while
// Notepads (another program) come and go between the views, first with the settings as
// shipped, then with "prefetch" on, when the snapshot cache keeps pictures between views.
// Its handles, GDI objects (bitmaps apart), threads, windows and memory are printed every 10
// views and its growth per view over each series; then its CPU time and wake-ups (context
// switches of its Unix process's threads) over 30 s at rest.
// Usage: vistrel_use_benchmark [views] [Vistrel.exe] (default 50 and this build's program; another
// build's program gives its figures beside these). Run with wine64 on a display.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "FileBytes.h"
#include "ProcessFigures.h"
#include "TempAppData.h"
#include "UnixProcessFigures.h"
#include "UnixProgram.h"
#include "VistrelProgram.h"

namespace
{

constexpr int kWarmUp = 4;

bool Xdotool(const std::wstring& arguments)
{
    return suite::test::RunUnixProgram(L"/usr/bin/xdotool " + arguments);
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow(text.size() * 3 + 1, '\0');
    const int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, narrow.data(),
                                           static_cast<int>(narrow.size()), nullptr, nullptr);
    narrow.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return narrow;
}

struct Figures
{
    suite::test::ProcessFigures process;
    suite::test::UnixProcessFigures unix;
};

void Print(const char* series, const char* when, const Figures& f)
{
    const suite::test::ProcessFigures& p = f.process;
    std::printf("vistrel_use %-8s %-14s handles %5lu  gdi %5lu (bitmaps %4lu)  threads %3lu  windows %3lu  "
                "private %6zu KiB  anonymous %6llu KiB\n",
                series, when, p.handles, p.gdiObjects, p.gdiBitmaps, p.threads, p.topLevelWindows,
                static_cast<size_t>(p.privateBytes / 1024), f.unix.anonymousKiB);
    std::fflush(stdout);
}

void PrintGrowth(const char* series, int views, const Figures& a, const Figures& b)
{
    const auto per = [views](double from, double to) { return (to - from) / views; };
    std::printf("vistrel_use %-8s per view over %d: handles %+.2f  gdi %+.2f  bitmaps %+.2f  threads %+.2f  "
                "windows %+.2f  private %+.1f KiB  anonymous %+.1f KiB\n",
                series, views, per(a.process.handles, b.process.handles),
                per(a.process.gdiObjects, b.process.gdiObjects), per(a.process.gdiBitmaps, b.process.gdiBitmaps),
                per(a.process.threads, b.process.threads), per(a.process.topLevelWindows, b.process.topLevelWindows),
                per(static_cast<double>(a.process.privateBytes / 1024), static_cast<double>(b.process.privateBytes / 1024)),
                per(static_cast<double>(a.unix.anonymousKiB), static_cast<double>(b.unix.anonymousKiB)));
    std::fflush(stdout);
}

// A Notepad of its own process, closed as its close box closes it when it goes.
class Notepad
{
public:
    Notepad() : program(suite::test::StartedProgram::Command{L"notepad.exe"}) { window = program.Window(L"Notepad"); }
    ~Notepad()
    {
        if (window)
            PostMessageW(window, WM_CLOSE, 0, 0);
        program.Ended(10000);
    }
    HWND window = nullptr;

private:
    suite::test::StartedProgram program;
};

// One series of views over a Vistrel started with these settings.
void RunSeries(const char* name, const char* settings, int views, const std::wstring& exe)
{
    TempAppData appData;
    suite::test::WriteBytes(appData.ConfigPath(), std::string("nqhotkey=65:6\n") + settings);
    std::deque<std::unique_ptr<Notepad>> notepads;
    notepads.push_back(std::make_unique<Notepad>());
    Program program(exe);
    if (!program.Started() || !WaitFor([&] { return program.MainWindow() != nullptr; }, 10000))
    {
        std::printf("vistrel_use %s: Vistrel did not start\n", name);
        return;
    }
    wchar_t path[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    const HANDLE process = program.ProcessHandle();
    QueryFullProcessImageNameW(process, 0, path, &length);
    const std::string unixFolder = suite::test::FindUnixProcess(Narrow(path));
    const auto read = [&] {
        return Figures{suite::test::ReadProcessFigures(process), suite::test::ReadUnixProcessFigures(unixFolder)};
    };
    read(); // reading the GDI table maps it into Vistrel's working set once: before the series

    int failed = 0;
    const auto view = [&](int round) {
        // A Notepad comes every round and the oldest of three goes: windows come and go.
        notepads.push_back(std::make_unique<Notepad>());
        if (notepads.size() > 3)
            notepads.pop_front();
        HWND shown = nullptr;
        const bool opened = Xdotool(L"key ctrl+shift+a") &&
                            WaitFor([&] { return (shown = FindWindowW(nullptr, L"Miniature")) != nullptr; }, 15000);
        const bool closed = opened && WaitFor([&] { return GetForegroundWindow() == shown; }, 5000) &&
                            Xdotool(L"key Escape") && WaitFor([&] { return !IsWindow(shown); }, 15000);
        if (!closed)
        {
            ++failed;
            std::printf("vistrel_use %s: view %d %s\n", name, round, opened ? "did not close" : "did not open");
            if (shown && IsWindow(shown))
                PostMessageW(shown, WM_KEYDOWN, VK_ESCAPE, 0);
            WaitFor([&] { return !IsWindow(shown); }, 15000);
        }
    };
    for (int round = 0; round < kWarmUp; ++round)
        view(round);
    const Figures first = read();
    Print(name, "after warm-up", first);
    for (int round = 1; round <= views; ++round)
    {
        view(round);
        if (round % 10 == 0 || round == views)
        {
            char when[32];
            std::snprintf(when, sizeof when, "after %d", round);
            Print(name, when, read());
        }
    }
    PrintGrowth(name, views, first, read());
    std::printf("vistrel_use %-8s %d of %d views did not happen\n", name, failed, views + kWarmUp);

    notepads.clear();
    Xdotool(L"mousemove 640 500");
    Sleep(2000);
    const suite::test::UnixProcessFigures before = suite::test::ReadUnixProcessFigures(unixFolder);
    Sleep(30000); // the benchmark measures the rest itself; nothing is waited for
    const suite::test::UnixProcessFigures after = suite::test::ReadUnixProcessFigures(unixFolder);
    if (before.found && after.found)
        std::printf("vistrel_use %-8s at rest 30 s: cpu %5.0f ms  wake-ups %6llu (%.1f a second)\n", name,
                    after.cpuMilliseconds - before.cpuMilliseconds, after.wakeUps - before.wakeUps,
                    static_cast<double>(after.wakeUps - before.wakeUps) / 30.0);
    else
        std::printf("vistrel_use %-8s at rest: Vistrel's Unix process is not readable here\n", name);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int views = argc > 1 ? std::atoi(argv[1]) : 50;
    if (GetFileAttributesW(L"Z:\\usr\\bin\\xdotool") == INVALID_FILE_ATTRIBUTES)
    {
        std::printf("vistrel_use: xdotool is not installed\n");
        return 1;
    }
    const std::wstring exe = argc > 2 ? std::wstring(argv[2], argv[2] + std::strlen(argv[2])) : VISTREL_EXE;
    RunSeries("shipped", "", views, exe);
    RunSeries("prefetch", "prefetch=true\n", views, exe);
    return 0;
}
