// The bitness of processes and whether the hook library reaches them.
#include "HookReach.h"

#include "Seams.h"

namespace {

using IsWow64Fn = BOOL(WINAPI*)(HANDLE, PBOOL);

// IsWow64Process is missing on systems that have no 64-bit form.
IsWow64Fn IsWow64Function() {
    return reinterpret_cast<IsWow64Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsWow64Process")));
}

bool SystemIs64Bit() {
    if (sizeof(void*) == 8)
        return true;
    IsWow64Fn isWow64 = IsWow64Function();
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace

bool HookReachesProcess(ProcessBitness own, ProcessBitness target) {
    return own != BITNESS_UNKNOWN && own == target;
}

ProcessBitness BitnessOf(bool underWow64, bool system64) {
    return system64 && !underWow64 ? BITNESS_64 : BITNESS_32;
}

ProcessBitness OwnBitness() { return sizeof(void*) == 8 ? BITNESS_64 : BITNESS_32; }

ProcessBitness WindowProcessBitness(HWND window) {
    if (!SystemIs64Bit())
        return BITNESS_32;
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(window, &processId))
        return BITNESS_UNKNOWN;
    IsWow64Fn isWow64 = IsWow64Function();
    // The limited right is all the question needs; systems before it know only the full one.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (!process)
        return BITNESS_UNKNOWN;
    BOOL wow64 = FALSE;
    bool asked = isWow64 && isWow64(process, &wow64);
    CloseHandle(process);
    return asked ? BitnessOf(wow64 != FALSE, true) : BITNESS_UNKNOWN;
}

bool HookReachesWindow(HWND window) { return HookReachesProcess(OwnBitness(), WindowBitness(window)); }
