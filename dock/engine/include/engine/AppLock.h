// The application's lock as the engine reaches it. The application object hands in its own
// lock at start-up; until then (and in tests that set none) a process-wide one serves.
#pragma once

#include "foundation/ZTMutex.h"

namespace tolvane {

ztlib::ZTMutex& ApplicationLock();
// Null restores the built-in lock. The lock must outlive every use.
void SetApplicationLock(ztlib::ZTMutex* lock);

} // namespace tolvane
