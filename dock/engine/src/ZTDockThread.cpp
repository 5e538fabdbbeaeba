#include "engine/ZTDockThread.h"

#include "brindle/BrindleMessages.h"

CZTDockThread::CZTDockThread(DockWindowQuery query, void* context) : query(query), context(context)
{
    if (CreateSuspended(threadId))
        SetThreadPriority(threadHandle, THREAD_PRIORITY_NORMAL);
}

CZTDockThread::~CZTDockThread()
{
    StopAndJoin();
}

void CZTDockThread::Resume()
{
    if (IsStarted())
        ResumeThread(threadHandle);
}

void CZTDockThread::StopAndJoin()
{
    Stop();
    // A thread still suspended would never see the flag: let it run to its test.
    Resume();
    Close();
}

unsigned CZTDockThread::Run()
{
    while (running) {
        HWND window = nullptr;
        if (!query || !query(context, window))
            return 1;
        if (IsWindow(window)) {
            SendMessageW(window, WM_ZTDOCK_TICK, 0, 0);
            if (signal && signal->IsIdle()) {
                // Nothing animates: no tick until something does; then the next one at once.
                // A wake that came while the thread was not waiting leaves the event set: a
                // return that finds the dock still idle was that one, and the wait goes on.
                while (running && signal->IsIdle())
                    WaitForSingleObject(signal->Handle(), INFINITE);
                continue;
            }
        }
        Sleep(kTickSleepMs);
    }
    return 0;
}
