// A dock window with its real tick thread: once nothing moves the thread sends no more ticks,
// and whatever gives the dock something to animate (the pointer entering it, an item bounce,
// a redraw request) brings the ticks back and the animation runs to its end.
#include <gtest/gtest.h>

#include <thread>

#include "DockWindowFixture.h"
#include "WaitFor.h"
#include "brindle/BrindleMessages.h"
#include "engine/ZTDockThread.h"

namespace tolvane::test {
namespace {

LONG g_ticks = 0;
WNDPROC g_dockProc = nullptr;

// Counts the ticks the tick thread sends (not those the window sends itself on a mouse move).
LRESULT CALLBACK CountTicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ZTDOCK_TICK && (InSendMessageEx(nullptr) & ISMEX_SEND))
        ++g_ticks;
    return CallWindowProcW(g_dockProc, window, message, wParam, lParam);
}

bool QueryWindow(void* context, HWND& window)
{
    window = static_cast<HWND>(context);
    return true;
}

class TickIdleTest : public DockWindowFixture {
protected:
    void Configure(ZTDockOptions& dockOptions) override { dockOptions.itemAnimationCount = 1; }

    void SetUp() override
    {
        // The real pointer stays off the dock: only the test's moves count.
        SetCursorPos(0, 0);
        DockWindowFixture::SetUp();
        g_ticks = 0;
        g_dockProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(dock->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountTicks)));
        thread = std::make_unique<CZTDockThread>(&QueryWindow, dock->m_hWnd);
        thread->SetSignal(dock->tickSignal);
        thread->Resume();
    }

    void TearDown() override
    {
        thread->StopAndJoin();
        thread.reset();
        SetWindowLongPtrW(dock->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_dockProc));
        DockWindowFixture::TearDown();
    }

    // Dispatches messages (the ticks among them) until the condition holds; false when it
    // did not within the time.
    template <class Condition>
    bool PumpUntil(Condition done, DWORD milliseconds = 10000)
    {
        return suite::test::WaitPumpingFor(done, milliseconds);
    }

    // Waits until the dock has settled, then checks that no tick and no paint follow.
    void ExpectRestWithoutTicks(const char* after)
    {
        ASSERT_TRUE(PumpUntil([this] { return dock->state == 0 && dock->tickSignal->IsIdle(); })) << after;
        const LONG ticks = g_ticks;
        const int paints = dock->paints;
        PumpUntil([] { return false; }, 300);
        EXPECT_EQ(g_ticks, ticks) << "ticks sent to a dock at rest, " << after << " (state " << dock->state
                                  << ", redraw " << int(dock->redraw) << ", operations " << ZTItemOperation::liveCount
                                  << ")";
        EXPECT_EQ(dock->paints, paints) << after;
    }

    std::unique_ptr<CZTDockThread> thread;
};

TEST_F(TickIdleTest, AnIdleDockGetsNoTicksAndEveryAnimationWakesThem)
{
    // The window's creation starts the slide-in from the screen edge: ticks run it to its end.
    ASSERT_TRUE(PumpUntil([this] { return dock->hidden == 0 && dock->state == 0; }));
    ExpectRestWithoutTicks("after the slide-in");

    // The pointer enters the dock: the magnification grows to its full size, tick by tick.
    pointer = ScreenOf(ClientOver(1));
    Poll();
    EXPECT_TRUE(PumpUntil([this] { return dock->zoomSize == dock->MagnifiedSize() && dock->state == 0; }));
    ExpectRestWithoutTicks("after magnifying");

    // And leaves it: the magnification runs out.
    pointer = Away();
    Poll();
    EXPECT_TRUE(PumpUntil([this] { return dock->zoomSize == options->smallSize && dock->hoverState == 0; }));
    ExpectRestWithoutTicks("after the magnification ran out");

    // An item bounce (a launch, a docklet's request) runs on the ticks and ends at rest.
    ASSERT_TRUE(dock->Bounce(2, true));
    EXPECT_TRUE(PumpUntil([this] { return ZTItemOperation::liveCount == 0; }));
    EXPECT_EQ(Item(2)->bounceOffset, 0);
    ExpectRestWithoutTicks("after a bounce");

    // A redraw request (a docklet's new picture, a running indicator) is painted by a tick.
    const int paints = dock->paints;
    dock->redraw = 1;
    EXPECT_TRUE(PumpUntil([this, paints] { return dock->paints > paints; }));
    ExpectRestWithoutTicks("after a redraw");
}

TEST_F(TickIdleTest, ARedrawFromAnotherThreadWhileTheDockGoesIdleIsPainted)
{
    ASSERT_TRUE(PumpUntil([this] { return dock->hidden == 0 && dock->state == 0; }));
    ExpectRestWithoutTicks("after the slide-in");

    // The minimize effect ends on its own thread and asks for a redraw just as a tick has
    // found nothing left to do and the dock goes idle: that redraw must still be painted.
    bool woken = false;
    dock->tickSignal->SetGoingIdleHook([this, &woken] {
        if (woken)
            return;
        woken = true;
        std::thread effectThread([this] { static_cast<EffectDock*>(dock.get())->EffectEnded(); });
        effectThread.join();
    });
    const int paints = dock->paints;
    dock->redraw = 1;
    EXPECT_TRUE(PumpUntil([this, paints] { return dock->paints >= paints + 2; }))
        << "the redraw asked for as the dock went idle was never painted (paints " << dock->paints - paints << ")";
    EXPECT_TRUE(woken);
    dock->tickSignal->SetGoingIdleHook(nullptr);
    ExpectRestWithoutTicks("after the effect's redraw");
}

} // namespace
} // namespace tolvane::test
