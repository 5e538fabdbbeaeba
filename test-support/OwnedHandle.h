// A kernel handle owned by the scope that opened it, closed when it goes, so that no early
// return of a test helper or tool leaks one (leak tests count the handles of processes).
// Functions differ in what they answer on failure: OpenProcess answers null,
// CreateToolhelp32Snapshot and CreateFile INVALID_HANDLE_VALUE; both count as holding nothing.
#pragma once

#include <windows.h>

namespace suite::test {

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    ~OwnedHandle()
    {
        if (*this)
            CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace suite::test
