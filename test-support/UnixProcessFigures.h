// What Wine's Unix process behind a Windows program spends and keeps, read from its /proc
// entry through Wine's Z: drive: CPU time, wake-ups (context switches of all its threads)
// and anonymous resident memory (heaps, not mapped files). Under Wine, GetProcessTimes for
// another process answers the caller's own times and the working set counts mapped files
// too, so benchmarks of the programs at rest and over many uses read these instead.
// Wine names the Unix process by the program's Windows path, first on its command line.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace suite::test {

struct UnixProcessFigures {
    bool found = false;
    double cpuMilliseconds = 0;       // user and system time of all its threads
    unsigned long long wakeUps = 0;   // voluntary and involuntary context switches of all its threads
    // The voluntary ones alone: its threads waited (on the server, the display, a message) and
    // woke again. The involuntary ones grow with the machine's load, these with its own work.
    unsigned long long voluntaryWakeUps = 0;
    unsigned long long anonymousKiB = 0;
};

namespace unix_process_detail {

inline std::string ReadText(const std::string& path, size_t room = 4096)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string text(room, '\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(room - 1), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    return text;
}

inline unsigned long long Field(const std::string& status, const char* name)
{
    const size_t at = status.find(name);
    return at == std::string::npos ? 0 : std::strtoull(status.c_str() + at + std::strlen(name), nullptr, 10);
}

// utime + stime of a stat line, in clock ticks (fields 14 and 15, counted after the name).
inline unsigned long long StatTicks(const std::string& stat)
{
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    const char* p = stat.c_str() + close + 1;
    unsigned long long values[13] = {};
    for (int field = 0; field < 13 && *p; ++field) {
        while (*p == ' ')
            ++p;
        char* end = nullptr;
        values[field] = std::strtoull(p, &end, 10);
        p = end && end != p ? end : p + 1;
        while (*p && *p != ' ')
            ++p;
    }
    return values[11] + values[12];
}

} // namespace unix_process_detail

// The /proc folder ("Z:\proc\PID") of the Unix process running the Windows program at that
// path (compared without case), empty when none is found. Of several, the newest (the highest
// id): an earlier run of the same program may still be on its way out.
inline std::string FindUnixProcess(const std::string& windowsProgramPath)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::string();
    std::string result;
    unsigned long newest = 0;
    do {
        if (found.cFileName[0] < '0' || found.cFileName[0] > '9')
            continue;
        const std::string folder = std::string("Z:\\proc\\") + found.cFileName;
        // The arguments are separated by zeros: the program's path is the first of them.
        const std::string line = unix_process_detail::ReadText(folder + "\\cmdline", 1024);
        const unsigned long id = std::strtoul(found.cFileName, nullptr, 10);
        if (id > newest && _stricmp(line.c_str(), windowsProgramPath.c_str()) == 0) {
            result = folder;
            newest = id;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return result;
}

// The figures of the Unix process in that /proc folder, summed over its threads.
inline UnixProcessFigures ReadUnixProcessFigures(const std::string& folder)
{
    using namespace unix_process_detail;
    UnixProcessFigures figures;
    if (folder.empty())
        return figures;
    const std::string status = ReadText(folder + "\\status");
    if (status.empty())
        return figures;
    figures.found = true;
    figures.anonymousKiB = Field(status, "RssAnon:");
    // A whole process's stat counts the times of all its threads, ended ones included.
    figures.cpuMilliseconds = static_cast<double>(StatTicks(ReadText(folder + "\\stat"))) * 10.0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\task\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return figures;
    do {
        if (found.cFileName[0] < '0' || found.cFileName[0] > '9')
            continue;
        const std::string task = ReadText(folder + "\\task\\" + found.cFileName + "\\status");
        // The voluntary line comes first, so that its name finds it and not the other one.
        const unsigned long long voluntary = Field(task, "voluntary_ctxt_switches:");
        figures.voluntaryWakeUps += voluntary;
        figures.wakeUps += voluntary + Field(task, "nonvoluntary_ctxt_switches:");
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return figures;
}

} // namespace suite::test
