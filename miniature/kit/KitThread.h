// Worker-thread base of the miniature tool's window kit: the thread is created suspended
// at normal priority with the default stack, starts with Resume, runs Run and then deletes
// its object. Objects are therefore created with new and never deleted by their creator
// once the thread exists.
#pragma once

#include <windows.h>

class KitThread
{
public:
    KitThread() = default;
    virtual ~KitThread();
    KitThread(const KitThread&) = delete;
    KitThread& operator=(const KitThread&) = delete;

    // Creates the suspended thread; false when the system refuses.
    bool CreateSuspended();
    void Resume();
    HANDLE Handle() const { return m_thread; }

protected:
    virtual void Run() = 0;

private:
    static DWORD WINAPI Entry(void* self);
    HANDLE m_thread = nullptr;
};
