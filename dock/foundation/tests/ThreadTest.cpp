// Worker threads: self-deletion on the worker's own thread, the null function, and joining
// a thread that is blocked in SendMessage to the joining thread.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "WaitFor.h"
#include "foundation/ThreadProc.h"

namespace {

// A self-deleting worker that reports its destruction and the thread it ran on.
class CountedWorker : public CThreadProc {
public:
    static inline int destroyed = 0;
    static inline HANDLE destroyedOn = nullptr;  // the worker thread, opened by its destructor
    static inline HANDLE done = nullptr;

    static bool Launch(WorkerFunction function, void* data)
    {
        auto* worker = new CountedWorker(function, data);
        return worker->Start(THREAD_PRIORITY_NORMAL);
    }

    ~CountedWorker() override
    {
        ++destroyed;
        destroyedOn = OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, GetCurrentThreadId());
        SetEvent(done);
    }

private:
    CountedWorker(WorkerFunction function, void* data) : CThreadProc(function, data, true) {}
};

unsigned ReturnData(void* data)
{
    return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(data));
}

// Ends the test program when a join hangs, instead of leaving ctest to time out.
class Watchdog {
public:
    explicit Watchdog(DWORD ms) : ms(ms)
    {
        thread = CreateThread(nullptr, 0, &Watch, this, 0, nullptr);
    }
    ~Watchdog()
    {
        SetEvent(cancel);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        CloseHandle(cancel);
    }

private:
    static DWORD WINAPI Watch(void* self)
    {
        auto* dog = static_cast<Watchdog*>(self);
        if (WaitForSingleObject(dog->cancel, dog->ms) == WAIT_TIMEOUT) {
            std::fprintf(stderr, "watchdog: the join did not return\n");
            std::fflush(stderr);
            ExitProcess(3);
        }
        return 0;
    }
    DWORD ms;
    HANDLE cancel = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread;
};

} // namespace

TEST(ThreadTest, SelfDeletingWorkerFreesItselfOnItsOwnThread)
{
    struct Case {
        const char* name;
        CThreadProc::WorkerFunction function;
        void* data;
        DWORD exitCode;
    };
    const Case cases[] = {
        {"function result", &ReturnData, reinterpret_cast<void*>(UINT_PTR{42}), 42},
        {"null function", nullptr, reinterpret_cast<void*>(UINT_PTR{42}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountedWorker::destroyed = 0;
        CountedWorker::done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        ASSERT_TRUE(CountedWorker::Launch(c.function, c.data));
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(CountedWorker::done, 10000));
        EXPECT_EQ(1, CountedWorker::destroyed);
        ASSERT_NE(nullptr, CountedWorker::destroyedOn);
        EXPECT_NE(GetCurrentThreadId(), GetThreadId(CountedWorker::destroyedOn));
        // The thread ends after deleting its object, with the function's result.
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(CountedWorker::destroyedOn, 10000));
        DWORD exitCode = 0;
        GetExitCodeThread(CountedWorker::destroyedOn, &exitCode);
        EXPECT_EQ(c.exitCode, exitCode);
        CloseHandle(CountedWorker::destroyedOn);
        CloseHandle(CountedWorker::done);
    }
}

TEST(ThreadTest, StartSelfDeletingRunsTheJob)
{
    static HANDLE ran;
    ran = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(CThreadProc::StartSelfDeleting([](void*) -> unsigned { SetEvent(ran); return 0; }, nullptr, 0));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ran, 10000));
    CloseHandle(ran);
}

// The join must handle the send whether or not this thread has already looked at its queue
// since the send arrived: a check such as GetQueueStatus marks the pending send as seen, and a
// wait that wakes only for new input would then sleep beside it for ever.
TEST(ThreadTest, DestroyingAThreadBlockedInSendMessageToTheDestroyerCompletes)
{
    static const UINT probe = WM_APP + 1;
    static int handled;
    struct Case {
        const char* name;
        bool queueCheckedBeforeJoin;
    };
    const Case cases[] = {
        {"queue not checked since the send", false},
        {"pending send already seen by a queue check", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handled = 0;
        HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, window);
        auto proc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == probe) {
                ++handled;
                return 7;
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        };
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+proc));

        auto* worker = new CThreadProc(
            [](void* data) -> unsigned {
                return static_cast<unsigned>(SendMessageW(static_cast<HWND>(data), probe, 0, 0));
            },
            window, THREAD_PRIORITY_NORMAL);
        ASSERT_TRUE(worker->IsStarted());
        HANDLE thread = nullptr;
        DuplicateHandle(GetCurrentProcess(), worker->GetHandle(), GetCurrentProcess(), &thread, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
        if (c.queueCheckedBeforeJoin) {
            // Each check clears the queue's "new since the last check" bits; the one that
            // finds the send pending leaves it seen but not handled.
            ASSERT_TRUE(suite::test::WaitFor(
                [] { return (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0; }, 10000));
        }
        {
            Watchdog watchdog(20000);
            delete worker;
        }
        EXPECT_EQ(1, handled);
        DWORD exitCode = 0;
        GetExitCodeThread(thread, &exitCode);
        EXPECT_EQ(7u, exitCode);
        CloseHandle(thread);
        DestroyWindow(window);
    }
}
