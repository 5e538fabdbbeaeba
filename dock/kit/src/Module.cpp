// The module object: instance handles; the resource instance is swapped atomically.
#include "kit/Module.h"

// The linker's symbol for the start of the image this code is linked into.
extern "C" IMAGE_DOS_HEADER __ImageBase;

CAppModule::CAppModule() noexcept
    : m_instance(reinterpret_cast<HINSTANCE>(&__ImageBase)), m_resourceInstance(m_instance)
{
}

HINSTANCE CAppModule::SetResourceInstance(HINSTANCE instance) noexcept
{
    return m_resourceInstance.exchange(instance);
}

BOOL CAppModule::AddMessageLoop(CMessageLoop* loop)
{
    if (!loop) {
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(m_loopsLock);
    return m_loops.emplace(::GetCurrentThreadId(), loop).second;
}

BOOL CAppModule::RemoveMessageLoop()
{
    std::lock_guard<std::mutex> lock(m_loopsLock);
    return m_loops.erase(::GetCurrentThreadId()) > 0;
}

CMessageLoop* CAppModule::GetMessageLoop(DWORD threadId) const
{
    std::lock_guard<std::mutex> lock(m_loopsLock);
    auto found = m_loops.find(threadId);
    return found == m_loops.end() ? nullptr : found->second;
}

namespace kit {

CAppModule& GetModule() noexcept
{
    static CAppModule module;
    return module;
}

} // namespace kit
