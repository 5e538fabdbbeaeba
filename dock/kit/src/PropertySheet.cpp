// The thread-local link between a sheet being created and its system callback.
#include "kit/PropertySheet.h"

namespace kit {

void*& CreatingSheet() noexcept
{
    thread_local void* creating = nullptr;
    return creating;
}

} // namespace kit
