// The lock the dock actually uses: a Win32 critical section behind the ZTMutex interface.
// The holding thread may lock again; each Lock then needs its own Unlock.
#pragma once

#include <windows.h>

#include "foundation/ZTMutex.h"

class ZTMutexCS : public ztlib::ZTMutex {
public:
    ZTMutexCS();
    ~ZTMutexCS() override;

    void Lock() override;
    void Unlock() override;
    // Informational only: written by the locking thread without any ordering.
    bool IsLocked() override;

private:
    bool isLocked = false;
    CRITICAL_SECTION criticalSection;
};
