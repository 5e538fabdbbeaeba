// Owners of a loaded library handle. The managed form frees the library in its destructor;
// the unmanaged form only carries the handle (its owner frees it explicitly).
#pragma once

#include <windows.h>

template <bool managed>
class CModuleT {
public:
    explicit CModuleT(HMODULE module = nullptr) : module(module) {}
    virtual ~CModuleT()
    {
        if (managed)
            Free();
    }

    // A copy would free the library twice.
    CModuleT(const CModuleT&) = delete;
    CModuleT& operator=(const CModuleT&) = delete;

    HMODULE GetHandle() const { return module; }
    operator HMODULE() const { return module; }
    bool IsLoaded() const { return module != nullptr; }

    // Takes the handle without freeing the one held (callers free it first when needed).
    void Attach(HMODULE newModule) { module = newModule; }

    HMODULE Detach()
    {
        HMODULE old = module;
        module = nullptr;
        return old;
    }

    // Frees the library when one is held; the handle is cleared only when that succeeds.
    void Free()
    {
        if (module != nullptr && FreeLibrary(module))
            module = nullptr;
    }

    FARPROC GetProc(const char* name) const
    {
        return module != nullptr ? GetProcAddress(module, name) : nullptr;
    }

protected:
    HMODULE module;
};

// A library loaded with LoadLibraryEx for the owner's scope.
class CModuleExT : public CModuleT<true> {
public:
    CModuleExT() = default;
    CModuleExT(const wchar_t* path, DWORD flags) { Load(path, flags); }

    // Frees what is held, then loads; false when the library does not load, and false when
    // the library held cannot be freed (it is still held then, and nothing new is loaded).
    bool Load(const wchar_t* path, DWORD flags)
    {
        Free();
        if (module != nullptr)
            return false;
        module = LoadLibraryExW(path, nullptr, flags);
        return module != nullptr;
    }
};
