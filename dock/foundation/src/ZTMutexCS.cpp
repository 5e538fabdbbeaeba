// Critical-section lock of the dock.
#include "foundation/ZTMutexCS.h"

// Wraps a Windows critical section, which its holding thread may enter again, and adds a flag that
// Lock sets and Unlock clears.
ZTMutexCS::ZTMutexCS()
{
    InitializeCriticalSection(&criticalSection);
}

ZTMutexCS::~ZTMutexCS()
{
    DeleteCriticalSection(&criticalSection);
}

void ZTMutexCS::Lock()
{
    EnterCriticalSection(&criticalSection);
    isLocked = true;
}

void ZTMutexCS::Unlock()
{
    LeaveCriticalSection(&criticalSection);
    isLocked = false;
}

bool ZTMutexCS::IsLocked()
{
    return isLocked;
}
