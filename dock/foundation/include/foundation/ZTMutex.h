// The dock's lock interface. The base implementation does nothing, so code that takes a
// lock through it works unchanged when no real lock is wanted.
#pragma once

namespace ztlib {

class ZTMutex {
public:
    ZTMutex() = default;
    virtual ~ZTMutex() = default;

    ZTMutex(const ZTMutex&) = delete;
    ZTMutex& operator=(const ZTMutex&) = delete;

    virtual void Lock() {}
    virtual void Unlock() {}
    virtual bool IsLocked() { return false; }
};

} // namespace ztlib
