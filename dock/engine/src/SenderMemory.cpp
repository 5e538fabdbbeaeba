// Checks on pointers that arrive in window messages (see SenderMemory.h).
#include "engine/SenderMemory.h"

#include <cstdint>

namespace tolvane {

namespace {

constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                            PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

// The end of the committed run of pages from p on whose protection has one of the wanted
// bits; p itself when p's page has none.
std::uintptr_t AccessibleEnd(std::uintptr_t p, DWORD wanted)
{
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(reinterpret_cast<const void*>(p), &info, sizeof(info)) == 0)
        return p;
    if (info.State != MEM_COMMIT || (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)) || !(info.Protect & wanted))
        return p;
    return reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
}

bool IsAccessible(const void* p, std::size_t size, DWORD wanted)
{
    auto at = reinterpret_cast<std::uintptr_t>(p);
    if (!p || size == 0 || at + size < at)
        return false;
    const std::uintptr_t end = at + size;
    while (at < end) {
        const std::uintptr_t next = AccessibleEnd(at, wanted);
        if (next <= at)
            return false;
        at = next;
    }
    return true;
}

template <typename Char>
bool IsTerminatedText(const Char* text)
{
    auto at = reinterpret_cast<std::uintptr_t>(text);
    if (!text || at % alignof(Char) != 0)
        return false;
    std::size_t scanned = 0;
    while (scanned <= kMaxMessageText) {
        const std::uintptr_t end = AccessibleEnd(at, kReadable);
        if (end <= at)
            return false;
        // Whole characters only: a character that straddles the end is read on the next run.
        for (; at + sizeof(Char) <= end && scanned <= kMaxMessageText; at += sizeof(Char), ++scanned) {
            if (*reinterpret_cast<const Char*>(at) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

bool IsReadableMemory(const void* p, std::size_t size) { return IsAccessible(p, size, kReadable); }

bool IsWritableMemory(void* p, std::size_t size) { return IsAccessible(p, size, kWritable); }

bool IsReadableText(const char* p) { return IsTerminatedText(p); }

bool IsReadableText(const wchar_t* p) { return IsTerminatedText(p); }

} // namespace tolvane
