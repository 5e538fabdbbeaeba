// Owner of a global memory handle and of its lock: the destructor unlocks the memory when it
// is locked and frees the handle when one is held (managed form only).
#pragma once

#include <windows.h>

template <bool managed = true>
class CGlobalT {
public:
    explicit CGlobalT(HGLOBAL handle = nullptr) : handle(handle) {}
    virtual ~CGlobalT()
    {
        if (!managed)
            return;
        Unlock();
        if (handle != nullptr)
            GlobalFree(handle);
    }

    // A copy would unlock and free the memory twice.
    CGlobalT(const CGlobalT&) = delete;
    CGlobalT& operator=(const CGlobalT&) = delete;

    // Frees what is held and allocates anew; false when the allocation fails.
    bool Alloc(UINT flags, SIZE_T size)
    {
        Unlock();
        if (handle != nullptr)
            GlobalFree(handle);
        handle = GlobalAlloc(flags, size);
        return handle != nullptr;
    }

    // The locked pointer, locking on first use; null when there is no memory.
    void* Lock()
    {
        if (pointer == nullptr && handle != nullptr)
            pointer = GlobalLock(handle);
        return pointer;
    }

    void Unlock()
    {
        if (pointer != nullptr) {
            GlobalUnlock(handle);
            pointer = nullptr;
        }
    }

    HGLOBAL GetHandle() const { return handle; }
    void* GetPointer() const { return pointer; }

    HGLOBAL Detach()
    {
        Unlock();
        HGLOBAL old = handle;
        handle = nullptr;
        return old;
    }

private:
    HGLOBAL handle;
    void* pointer = nullptr;
};
