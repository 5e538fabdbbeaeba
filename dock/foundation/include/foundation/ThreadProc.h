// A worker thread that runs one function with one data pointer. Workers the dock starts
// for a job delete themselves when the function returns (StartSelfDeleting); a worker
// constructed directly is owned by its creator, whose delete joins it.
#pragma once

#include "foundation/Thread.h"

class CThreadProc : public CThread<CThreadProc> {
public:
    // The job; it owns what the data points to.
    using WorkerFunction = unsigned (*)(void* data);

    // Starts the thread at once. IsStarted() tells whether a thread exists; when none could
    // be started nothing runs.
    CThreadProc(WorkerFunction function, void* data, int priority);
    // Joins the thread (or, on the worker's own thread, only closes the handle).
    ~CThreadProc() override { Close(); }

    // Starts a worker that deletes itself after its run. False when no thread could be
    // started: then nothing runs, the worker is already freed and the caller still owns data.
    static bool StartSelfDeleting(WorkerFunction function, void* data, int priority);

    DWORD GetThreadId() const { return threadId; }

    // Runs the function (0 without one); a self-deleting worker frees itself afterwards.
    unsigned Run();

protected:
    // Stores the job without starting a thread; Start does that.
    CThreadProc(WorkerFunction function, void* data, bool deleteWhenDone);
    // Starts the thread suspended, sets its priority and resumes it. A self-deleting worker
    // may be gone when this returns true.
    bool Start(int priority);

private:
    unsigned threadId = 0;
    WorkerFunction function;
    void* data;
    bool deleteWhenDone;
};

// Enters a single-threaded COM apartment on the calling thread, as shell handlers expect;
// true when that call must be balanced by UninitializeComIfNeeded.
bool InitializeComApartment();

// Balances a CoInitialize of the calling thread: CoUninitialize when the flag is set; the
// flag is cleared so that a second call does nothing.
void UninitializeComIfNeeded(bool& comInitialized);
