// The tick thread against a message-only stand-in for the dock window: ticks arrive one at
// a time on the window's thread, a join returns while a tick is blocked in SendMessage, a
// missing dock window ends the thread with 1, and with the dock's signal the thread sends
// nothing while the dock is idle until it is woken.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "WaitFor.h"
#include "brindle/BrindleMessages.h"
#include "engine/ZTDockThread.h"

namespace {

struct TickWindow {
    HWND window = nullptr;
    std::atomic<HWND> target{nullptr};  // what the thread is told to tick
    DWORD ownerThread = GetCurrentThreadId();
    std::atomic<int> ticks{0};
    std::atomic<int> queries{0};  // how often the thread asked for the window
    std::atomic<int> concurrent{0};
    std::atomic<int> maxConcurrent{0};
    std::atomic<bool> wrongThread{false};
    std::atomic<bool> exists{true};
    // With a signal, a tick while `animating` is false marks the dock idle, as the dock does.
    tolvane::TickSignal* signal = nullptr;
    std::atomic<bool> animating{true};
    // Once set, the next tick that marks the dock idle has a second thread wake it before the
    // tick returns, that is before the tick thread can get to its wait.
    std::atomic<bool> wakeAfterIdle{false};
    std::atomic<int> wokenAtTick{0};

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TickWindow*>(GetPropW(window, L"TickWindow"));
        if (self && message == WM_ZTDOCK_TICK) {
            const int now = ++self->concurrent;
            if (now > self->maxConcurrent)
                self->maxConcurrent = now;
            if (GetCurrentThreadId() != self->ownerThread)
                self->wrongThread = true;
            ++self->ticks;
            --self->concurrent;
            if (self->signal && !self->animating) {
                self->signal->EnterIdle();
                if (self->wakeAfterIdle.exchange(false)) {
                    tolvane::TickSignal* signal = self->signal;
                    std::thread waker([signal] { signal->Wake(); });
                    waker.join();
                    self->wokenAtTick = self->ticks.load();
                }
            }
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static bool Query(void* context, HWND& window)
    {
        auto* self = static_cast<TickWindow*>(context);
        ++self->queries;
        if (!self->exists)
            return false;
        window = self->target;
        return true;
    }

    TickWindow()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TickTestWindow";
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
        SetPropW(window, L"TickWindow", this);
        target = window;
    }
    ~TickWindow()
    {
        RemovePropW(window, L"TickWindow");
        DestroyWindow(window);
    }

    // Dispatches this thread's messages until `count` ticks have arrived or time runs out.
    bool PumpUntil(int count, DWORD milliseconds = 10000)
    {
        return suite::test::WaitPumpingFor([this, count] { return ticks >= count; }, milliseconds);
    }
};

TEST(TickThread, TicksRunOneAtATimeOnTheWindowsThreadAndJoinWhileATickWaits)
{
    TickWindow dock;
    CZTDockThread thread(&TickWindow::Query, &dock);
    ASSERT_TRUE(thread.IsStarted());
    EXPECT_EQ(dock.ticks, 0) << "the thread starts suspended";
    thread.Resume();
    ASSERT_TRUE(dock.PumpUntil(20));
    EXPECT_EQ(dock.maxConcurrent, 1);
    EXPECT_FALSE(dock.wrongThread);

    // Without pumping, the next tick is now blocked in SendMessage to this thread; the join
    // must dispatch it for the thread to end.
    // (Asked so that the message stays new: a join's wait wakes only for new input.)
    auto tickWaits = [] {
        return MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
    };
    ASSERT_TRUE(suite::test::WaitFor(tickWaits, 10000)) << "a tick waits for this thread";
    thread.StopAndJoin();
    EXPECT_FALSE(thread.IsStarted());
    thread.StopAndJoin();  // a second join has nothing to wait for
}

TEST(TickThread, EndsWithOneWhenThereIsNoDockWindow)
{
    TickWindow dock;
    dock.exists = false;
    CZTDockThread thread(&TickWindow::Query, &dock);
    ASSERT_TRUE(thread.IsStarted());
    HANDLE handle = thread.GetHandle();
    thread.Resume();
    ASSERT_EQ(WaitForSingleObject(handle, 10000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeThread(handle, &exitCode);
    EXPECT_EQ(exitCode, 1u);
    EXPECT_EQ(dock.ticks, 0);
}

TEST(TickThread, StaleWindowHandleSendsNothingButKeepsRunning)
{
    TickWindow dock;
    dock.target = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF1234));
    CZTDockThread thread(&TickWindow::Query, &dock);
    thread.Resume();
    ASSERT_TRUE(suite::test::WaitFor([&] { return dock.queries >= 3; }, 10000)) << "the thread asks on";
    EXPECT_EQ(WaitForSingleObject(thread.GetHandle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    dock.target = dock.window;
    EXPECT_TRUE(dock.PumpUntil(3));
}

// The tick thread with the dock's signal, as the dock runs it, started.
class SignalledTickThread : public ::testing::Test {
protected:
    SignalledTickThread()
    {
        dock.signal = signal.get();
        thread.SetSignal(signal);
        thread.Resume();
    }

    TickWindow dock;
    std::shared_ptr<tolvane::TickSignal> signal = std::make_shared<tolvane::TickSignal>();
    CZTDockThread thread{&TickWindow::Query, &dock};
};

TEST_F(SignalledTickThread, SendsNothingWhileTheDockIsIdleAndTicksAgainWhenWoken)
{
    ASSERT_TRUE(dock.PumpUntil(5)) << "ticks run while something animates";

    dock.animating = false;
    ASSERT_TRUE(dock.PumpUntil(dock.ticks + 1));
    const int atRest = dock.ticks;
    EXPECT_FALSE(dock.PumpUntil(atRest + 1, 300)) << "a tick was sent to an idle dock";
    EXPECT_EQ(dock.ticks, atRest);

    // Something to animate: the thread ticks again (and keeps ticking while it lasts).
    dock.animating = true;
    signal->Wake();
    EXPECT_TRUE(dock.PumpUntil(atRest + 5));

    // Stopping a thread that waits on an idle dock ends it.
    dock.animating = false;
    ASSERT_TRUE(dock.PumpUntil(dock.ticks + 1));
    EXPECT_FALSE(dock.PumpUntil(dock.ticks + 1, 100));
    thread.StopAndJoin();
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_EQ(dock.maxConcurrent, 1);
}

TEST_F(SignalledTickThread, AWakeBeforeTheThreadWaitsIsNotLost)
{
    // The dock marks itself idle at the end of a tick and another thread wakes it before the
    // tick thread has got back from sending that tick: the thread must tick again rather than
    // wait for a wake that has already come.
    ASSERT_TRUE(dock.PumpUntil(3));

    dock.wakeAfterIdle = true;
    dock.animating = false;
    suite::test::WaitPumpingFor([this] { return dock.wokenAtTick != 0; }, 10000);
    ASSERT_NE(dock.wokenAtTick, 0) << "no tick marked the dock idle";
    EXPECT_TRUE(dock.PumpUntil(dock.wokenAtTick + 1)) << "the wake that came before the wait was lost";

    // That tick found the dock idle again, with no wake: now the thread waits (the wake that
    // came before the wait left its event set, which must not count as a new one).
    const int atRest = dock.wokenAtTick + 1;
    EXPECT_FALSE(dock.PumpUntil(atRest + 1, 300)) << "ticks sent to an idle dock";
    EXPECT_EQ(dock.ticks, atRest);
    thread.StopAndJoin();
}

TEST(TickThread, DestroyingASuspendedThreadEndsIt)
{
    TickWindow dock;
    auto* thread = new CZTDockThread(&TickWindow::Query, &dock);
    delete thread;  // must not hang on a thread that never ran
    SUCCEED();
}

}  // namespace
