// The module object of the dock program: the program's own instance handle and the
// resource instance (where dialogs, menus and numbered strings are looked up), which the
// language library replaces while other threads may read it.
#pragma once

#include <windows.h>

#include <atomic>

class CAppModule
{
public:
    CAppModule() noexcept;
    CAppModule(const CAppModule&) = delete;
    CAppModule& operator=(const CAppModule&) = delete;

    // The module the kit is linked into (the program, or a library that links it).
    HINSTANCE GetModuleInstance() const noexcept { return m_instance; }
    HINSTANCE GetResourceInstance() const noexcept { return m_resourceInstance.load(); }
    // Answers the resource instance that was current before.
    HINSTANCE SetResourceInstance(HINSTANCE instance) noexcept;

private:
    HINSTANCE m_instance;
    std::atomic<HINSTANCE> m_resourceInstance;
};

namespace kit {

// The one module object of the process; usable from static constructors.
CAppModule& GetModule() noexcept;

} // namespace kit
