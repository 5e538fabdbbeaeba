// Counts the access violations at given addresses anywhere in this process while it lives:
// a handler that fails to check a pointer is caught reading it even where the system
// swallows the fault inside a window procedure. Also gives out a page that faults on any
// touch, to hand out as a pointer that must never be read.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace tolvane::test {

class FaultCounter {
public:
    FaultCounter()
    {
        noAccessPage = VirtualAlloc(nullptr, kPage, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
        Counter() = 0;
        NoAccess() = reinterpret_cast<std::uintptr_t>(noAccessPage);
        handler = AddVectoredExceptionHandler(1, &Count);
    }
    ~FaultCounter()
    {
        RemoveVectoredExceptionHandler(handler);
        VirtualFree(noAccessPage, 0, MEM_RELEASE);
    }
    FaultCounter(const FaultCounter&) = delete;
    FaultCounter& operator=(const FaultCounter&) = delete;

    // Faults at addresses below 64 KB (small numbers taken for pointers) or in the page.
    int Faults() const { return Counter().load(); }
    LPARAM NoAccessPointer() const { return reinterpret_cast<LPARAM>(noAccessPage); }

private:
    static constexpr std::uintptr_t kPage = 4096;
    static constexpr std::uintptr_t kLowAddresses = 0x10000;

    static std::atomic<int>& Counter()
    {
        static std::atomic<int> faults{0};
        return faults;
    }
    static std::atomic<std::uintptr_t>& NoAccess()
    {
        static std::atomic<std::uintptr_t> page{0};
        return page;
    }
    static LONG CALLBACK Count(EXCEPTION_POINTERS* info)
    {
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
            const std::uintptr_t address = record->ExceptionInformation[1];
            const std::uintptr_t page = NoAccess().load();
            if (address < kLowAddresses || (address >= page && address < page + kPage))
                ++Counter();
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }

    void* noAccessPage = nullptr;
    void* handler = nullptr;
};

} // namespace tolvane::test
