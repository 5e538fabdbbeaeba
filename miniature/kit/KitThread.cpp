// The self-deleting worker thread.
#include "KitThread.h"

// The thread owns its object: CreateSuspended passes `this` to Entry, and Run starts only after
// Resume.
KitThread::~KitThread()
{
    if (m_thread)
        CloseHandle(m_thread);
}

bool KitThread::CreateSuspended()
{
    m_thread = CreateThread(nullptr, 0, Entry, this, CREATE_SUSPENDED, nullptr);
    return m_thread != nullptr;
}

void KitThread::Resume()
{
    if (m_thread)
        ResumeThread(m_thread);
}

DWORD WINAPI KitThread::Entry(void* self)
{
    auto* thread = static_cast<KitThread*>(self);
    try
    {
        thread->Run();
    }
    catch (...)
    {
    }
    // Reached even when Run throws; the destructor closes the handle, not the thread.
    delete thread;
    return 0;
}
