// Worker threads of the dock.
#include "foundation/ThreadProc.h"

#include <objbase.h>

CThreadProc::CThreadProc(WorkerFunction function, void* data, int priority)
    : CThreadProc(function, data, false)
{
    Start(priority);
}

CThreadProc::CThreadProc(WorkerFunction function, void* data, bool deleteWhenDone)
    : function(function), data(data), deleteWhenDone(deleteWhenDone)
{
}

bool CThreadProc::Start(int priority)
{
    if (!CreateSuspended(threadId))
        return false;
    SetThreadPriority(threadHandle, priority);
    // A self-deleting worker may be gone as soon as it resumes: nothing touches it after this.
    ResumeThread(threadHandle);
    return true;
}

bool CThreadProc::StartSelfDeleting(WorkerFunction function, void* data, int priority)
{
    CThreadProc* worker = new CThreadProc(function, data, true);
    if (worker->Start(priority))
        return true;
    // No thread exists, so the object is still ours.
    delete worker;
    return false;
}

unsigned CThreadProc::Run()
{
    unsigned result = 0;
    if (function != nullptr) {
        try {
            result = function(data);
        } catch (...) {
            result = 1;
        }
    }
    if (deleteWhenDone)
        delete this;  // closes the handle without joining: this is the worker's own thread
    return result;
}

bool InitializeComApartment()
{
    return SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

void UninitializeComIfNeeded(bool& comInitialized)
{
    if (comInitialized) {
        CoUninitialize();
        comInitialized = false;
    }
}
