// The application's lock as the engine reaches it (see AppLock.h).
#include "engine/AppLock.h"

#include "foundation/ZTMutexCS.h"

namespace tolvane {

namespace {
ztlib::ZTMutex* current = nullptr;
}

ztlib::ZTMutex& ApplicationLock()
{
    if (current)
        return *current;
    static ZTMutexCS builtIn;
    return builtIn;
}

void SetApplicationLock(ztlib::ZTMutex* lock)
{
    current = lock;
}

} // namespace tolvane
