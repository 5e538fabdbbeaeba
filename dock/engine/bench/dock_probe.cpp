// The Windows side of scripts/dock-cpu-bench.sh, started in the same Wine desktop as the
// dock program it measures:
//   dock_probe wait FILE  waits (up to 30 s) for the dock window and writes its screen
//                         rectangle as "left top right bottom" into FILE (a Unix path);
//                         nothing is written when no dock window came
//   dock_probe exit       sends the dock its Exit command and waits (up to 10 s) until it is gone
// A file, not the output: the Wine desktop process that starts the probe keeps the caller's
// output open for as long as the desktop lives.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "dock-resources/ResourceIds.h"

namespace {

HWND FindDock() { return FindWindowW(L"ZTDockClass", nullptr); }

int Wait(const wchar_t* file)
{
    for (int i = 0; i < 300; ++i) {
        if (HWND dock = FindDock()) {
            // The dock starts slid out over the screen edge: wait until it stands still.
            RECT r{}, last{};
            GetWindowRect(dock, &last);
            for (int still = 0; still < 4 && i < 300; ++i) {
                Sleep(250);
                GetWindowRect(dock, &r);
                still = EqualRect(&r, &last) ? still + 1 : 0;
                last = r;
            }
            const std::wstring path = std::wstring(L"Z:") + file;
            FILE* out = _wfopen(path.c_str(), L"w");
            if (!out)
                return 1;
            std::fprintf(out, "%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
            std::fclose(out);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}

int Exit()
{
    HWND dock = FindDock();
    if (!dock)
        return 0;
    PostMessageW(dock, WM_COMMAND, ID_DOCK_EXIT, 0);
    for (int i = 0; i < 100 && IsWindow(dock); ++i)
        Sleep(100);
    return IsWindow(dock) ? 1 : 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wcscmp(argv[1], L"wait") == 0)
        return Wait(argv[2]);
    if (argc == 2 && std::wcscmp(argv[1], L"exit") == 0)
        return Exit();
    std::fprintf(stderr, "usage: dock_probe wait FILE | exit\n");
    return 2;
}
