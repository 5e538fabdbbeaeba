// Prints what running processes hold, for the scripts that watch the suite's programs over a
// long use (memory, handles, GDI objects, threads, windows). Start it in the same Wine desktop
// as the programs so that their windows are counted.
//   process-figures NAME [FILE]   one line per running process whose program file is NAME:
//                                 "pid handles threads gdi user windows workingKiB privateKiB";
//                                 appended to FILE (a Unix path) when given, else printed
// Exit code 0 when at least one such process was found, 1 when none, 2 on wrong arguments.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "OwnedHandle.h"
#include "ProcessFigures.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || argc > 3)
        return 2;
    // The file given is closed at every return; standard output is left open.
    std::unique_ptr<FILE, int (*)(FILE*)> file(nullptr, std::fclose);
    if (argc == 3) {
        const std::wstring path = std::wstring(L"Z:") + argv[2];
        file.reset(_wfopen(path.c_str(), L"a"));
        if (!file)
            return 2;
    }
    FILE* out = file ? file.get() : stdout;
    const suite::test::OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return 1;
    int found = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
        if (_wcsicmp(entry.szExeFile, argv[1]) != 0)
            continue;
        const suite::test::OwnedHandle process(
            OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, entry.th32ProcessID));
        if (!process)
            continue;
        const suite::test::ProcessFigures figures = suite::test::ReadProcessFigures(process.Get());
        std::fprintf(out, "%lu %lu %lu %lu %lu %lu %zu %zu\n", entry.th32ProcessID, figures.handles, figures.threads,
                     figures.gdiObjects, figures.userObjects, figures.topLevelWindows, static_cast<size_t>(figures.workingSet / 1024),
                     static_cast<size_t>(figures.privateBytes / 1024));
        ++found;
    }
    return found > 0 ? 0 : 1;
}
