// The module object of the dock program: the program's own instance handle, the
// resource instance (where dialogs, menus and numbered strings are looked up), which the
// language library replaces while other threads may read it, and the message loop of
// each thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <map>
#include <mutex>

class CMessageLoop;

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

    // The message loop of each thread that runs one (the object stays the caller's).
    BOOL AddMessageLoop(CMessageLoop* loop);
    BOOL RemoveMessageLoop();
    CMessageLoop* GetMessageLoop(DWORD threadId = ::GetCurrentThreadId()) const;

private:
    HINSTANCE m_instance;
    std::atomic<HINSTANCE> m_resourceInstance;
    mutable std::mutex m_loopsLock;
    std::map<DWORD, CMessageLoop*> m_loops;
};

namespace kit {

// The one module object of the process; usable from static constructors.
CAppModule& GetModule() noexcept;

} // namespace kit
