// What a running process holds, read from outside it: kernel handles, threads, memory, GDI
// objects and top-level windows. Leak tests compare these figures before and after many
// repetitions of a user's action; the process-figures tool prints them for the scripts.
//
// GDI objects: Windows answers GetGuiResources; Wine 8 answers 0 there. Wine keeps each
// process's GDI handles in a table that the process's PEB points to (GdiSharedHandleTable,
// 0x10000 entries of 24 bytes, an entry in use has a non-zero type byte), so where
// GetGuiResources says nothing the table is read from the process and its used entries
// counted. The reader's and the process's bitness must match (the PEB layout differs).
// Kernel handles: Wine 8 answers 0 to GetProcessHandleCount for another process; there the
// system-wide handle list (SystemHandleInformation) is read and the process's entries counted.
#pragma once

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "OwnedHandle.h"

namespace suite::test {

struct ProcessFigures {
    DWORD handles = 0;
    DWORD threads = 0;
    DWORD gdiObjects = 0;
    DWORD gdiBitmaps = 0;      // of gdiObjects, the bitmaps; 0 where Wine's table is not read
    DWORD userObjects = 0;     // 0 where the system does not count them (Wine)
    DWORD topLevelWindows = 0; // the process's top-level windows, visible or not
    SIZE_T workingSet = 0;
    SIZE_T privateBytes = 0;
};

namespace process_figures_detail {

struct GdiHandleEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24, "Wine's GDI handle table entry");
constexpr std::size_t kGdiHandleCount = 0x10000;
constexpr std::uint8_t kGdiBitmapType = 0x09; // the type byte of a bitmap's entry

struct GdiTableCount {
    DWORD used = 0;
    DWORD bitmaps = 0;
};

inline GdiTableCount CountGdiTable(HANDLE process)
{
    using QueryFn = LONG(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0 ||
        !basic.PebBaseAddress)
        return {};
    // GdiSharedHandleTable follows the same field on both bitnesses of the PEB.
    const SIZE_T tableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    void* table = nullptr;
    if (!ReadProcessMemory(process, reinterpret_cast<const BYTE*>(basic.PebBaseAddress) + tableOffset, &table,
                           sizeof(table), nullptr) ||
        !table)
        return {};
    std::vector<GdiHandleEntry> entries(kGdiHandleCount);
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(GdiHandleEntry), &read))
        return {};
    GdiTableCount count;
    for (std::size_t i = 0; i < read / sizeof(GdiHandleEntry); ++i) {
        count.used += entries[i].type != 0 ? 1 : 0;
        count.bitmaps += entries[i].type == kGdiBitmapType ? 1 : 0;
    }
    return count;
}

struct SystemHandleEntry {
    ULONG ownerPid;
    BYTE objectType;
    BYTE flags;
    USHORT value;
    PVOID object;
    ULONG access;
};

struct SystemHandleList {
    ULONG count;
    SystemHandleEntry first;
};

inline DWORD CountSystemHandles(DWORD processId)
{
    using QueryFn = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    constexpr ULONG kSystemHandleInformation = 16;
    constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
    if (!query)
        return 0;
    std::vector<BYTE> buffer(1 << 20);
    LONG status = kInfoLengthMismatch;
    for (int attempt = 0; attempt < 8 && status == kInfoLengthMismatch; ++attempt) {
        ULONG needed = 0;
        status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == kInfoLengthMismatch)
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
    }
    if (status != 0)
        return 0;
    ULONG count = 0;
    std::memcpy(&count, buffer.data(), sizeof(count));
    const std::size_t first = offsetof(SystemHandleList, first);
    count = static_cast<ULONG>(std::min<std::size_t>(count, (buffer.size() - first) / sizeof(SystemHandleEntry)));
    DWORD owned = 0;
    for (ULONG i = 0; i < count; ++i) {
        SystemHandleEntry entry;
        std::memcpy(&entry, buffer.data() + first + i * sizeof(entry), sizeof(entry));
        owned += entry.ownerPid == processId ? 1 : 0;
    }
    return owned;
}

struct WindowCount {
    DWORD processId;
    DWORD count;
};

inline BOOL CALLBACK CountWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowCount*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId)
        ++search->count;
    return TRUE;
}

} // namespace process_figures_detail

// The figures of the process (opened with PROCESS_QUERY_INFORMATION | PROCESS_VM_READ).
inline ProcessFigures ReadProcessFigures(HANDLE process)
{
    ProcessFigures figures;
    const DWORD processId = GetProcessId(process);
    if (!GetProcessHandleCount(process, &figures.handles) || figures.handles == 0)
        figures.handles = process_figures_detail::CountSystemHandles(processId);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory))) {
        figures.workingSet = memory.WorkingSetSize;
        figures.privateBytes = memory.PrivateUsage;
    }
    figures.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    if (figures.gdiObjects == 0) {
        const auto table = process_figures_detail::CountGdiTable(process);
        figures.gdiObjects = table.used;
        figures.gdiBitmaps = table.bitmaps;
    }
    figures.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (snapshot) {
        THREADENTRY32 thread{};
        thread.dwSize = sizeof(thread);
        for (BOOL more = Thread32First(snapshot.Get(), &thread); more; more = Thread32Next(snapshot.Get(), &thread))
            figures.threads += thread.th32OwnerProcessID == processId ? 1 : 0;
    }
    process_figures_detail::WindowCount windows{processId, 0};
    EnumWindows(process_figures_detail::CountWindow, reinterpret_cast<LPARAM>(&windows));
    figures.topLevelWindows = windows.count;
    return figures;
}

} // namespace suite::test
