// A file held open without sharing, as another program holds it at times (a backup or sync
// tool, an editor, a virus scan): while it is held nobody else can open, read, write or
// replace it. Held by the test's own process, it stands for that program: share modes hold
// between processes and between the handles of one. Let go with LetGo or with the scope.
#pragma once

#include <windows.h>

#include <string>

namespace suite::test {

class HeldFile {
public:
    explicit HeldFile(const std::wstring& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldFile() { LetGo(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void LetGo()
    {
        if (Held())
            CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

} // namespace suite::test
