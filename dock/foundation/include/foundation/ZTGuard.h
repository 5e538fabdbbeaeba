// Scoped lock: holds a ZTMutex from construction to the end of the enclosing scope,
// also when the scope is left by an exception.
#pragma once

#include "foundation/ZTMutex.h"

namespace ztlib {

class ZTGuard {
public:
    explicit ZTGuard(ZTMutex& mutex) : mutex(mutex) { mutex.Lock(); }
    virtual ~ZTGuard() { mutex.Unlock(); }

    // A copy would unlock a second time.
    ZTGuard(const ZTGuard&) = delete;
    ZTGuard& operator=(const ZTGuard&) = delete;

private:
    ZTMutex& mutex;
};

} // namespace ztlib
