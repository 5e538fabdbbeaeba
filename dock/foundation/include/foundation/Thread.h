// Thread-handle holder, the base of the dock's worker and tick threads. Derived classes
// start their thread through CreateSuspended and provide `unsigned Run()`. Destroying the
// holder joins the thread while dispatching the waiting thread's messages, so that a thread
// blocked in SendMessage to the waiting thread can finish. A derived class whose Run reads
// its own members calls Close() in its destructor, so that the join happens while the whole
// object still exists.
#pragma once

#include <windows.h>
#include <process.h>

#include <new>

template <class Derived>
class CThread {
public:
    virtual ~CThread() { Close(); }

    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    HANDLE GetHandle() const { return threadHandle; }
    bool IsStarted() const { return threadHandle != INVALID_HANDLE_VALUE; }

    // Waits for the thread, dispatching this thread's messages meanwhile. The wait also wakes
    // for messages this thread has already looked at but not handled (a send that arrived
    // before a GetQueueStatus or a filtered PeekMessage): waking only for new ones would leave
    // a thread blocked in SendMessage to this one, and this join with it, waiting for ever.
    void Join()
    {
        if (!IsStarted() || IsOwnThread())
            return;
        for (;;) {
            DWORD result =
                MsgWaitForMultipleObjectsEx(1, &threadHandle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            if (result != WAIT_OBJECT_0 + 1)
                return;  // signalled, or the wait failed
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    // Joins, then closes the handle. On the thread's own stack (a worker deleting itself)
    // it only closes: waiting for oneself would never end.
    void Close()
    {
        if (!IsStarted())
            return;
        Join();
        CloseHandle(threadHandle);
        threadHandle = INVALID_HANDLE_VALUE;
    }

protected:
    CThread() = default;

    // Starts Derived::Run on a new suspended thread through the C runtime, so that its
    // per-thread data is set up. False when no thread could be started.
    bool CreateSuspended(unsigned& threadId)
    {
        Derived** cell = new (std::nothrow) Derived*(static_cast<Derived*>(this));
        if (cell == nullptr)
            return false;
        uintptr_t handle = _beginthreadex(nullptr, 0, &CThread::ThreadEntry, cell, CREATE_SUSPENDED, &threadId);
        if (handle == 0) {
            delete cell;
            return false;
        }
        threadHandle = reinterpret_cast<HANDLE>(handle);
        return true;
    }

    // The thread's start routine: takes the object from its cell and runs it. Run may delete
    // the object, so nothing here touches it afterwards.
    static unsigned __stdcall ThreadEntry(void* argument)
    {
        Derived** cell = static_cast<Derived**>(argument);
        Derived* thread = *cell;
        delete cell;
        try {
            return thread->Run();
        } catch (...) {
            return 1;
        }
    }

    HANDLE threadHandle = INVALID_HANDLE_VALUE;

private:
    bool IsOwnThread() const { return GetThreadId(threadHandle) == GetCurrentThreadId(); }
};
