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

namespace kit {

CAppModule& GetModule() noexcept
{
    static CAppModule module;
    return module;
}

} // namespace kit
