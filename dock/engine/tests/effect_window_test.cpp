// The effect window and its host: Pellam's frames as the window receives them, plug-ins
// that end at once, lack an export or do not load, a start while an effect runs, a new
// plug-in loaded mid-effect, and a window destroyed while its effect still runs.
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "GdiplusTestEnvironment.h"
#include "engine/ZTDockWndEffect.h"
#include "foundation/ZTMutexCS.h"

namespace {

// Counts what the effect reports back to its dock. The counters are atomic because the effect runs
// on worker threads while the test thread reads them.
struct FakeDock : tolvane::EffectDock {
    HWND EffectOwnerWindow() override { return nullptr; }
    int EffectPosition() override { return 4; }
    void ClearWindowToActivate() override { ++cleared; }
    void EffectEnded() override { ++ended; }
    std::atomic<int> cleared{0};
    std::atomic<int> ended{0};
};

// Supplies a real window that is created without the visible style, so nothing appears on screen.
// HideWindow only counts, which lets a test tell a single hide from a repeated one.
struct FakeItem : tolvane::EffectItem {
    FakeItem()
    {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 50, 400, 300, nullptr, nullptr, nullptr,
                                 nullptr);
        // The snapshot member is already built when the constructor's body runs, so it can be
        // painted here.
        Gdiplus::Graphics(&snapshot).Clear(Gdiplus::Color(255, 0, 128, 0));
    }
    ~FakeItem() override { DestroyWindow(window); }
    HWND EffectWindow() override { return window; }
    Gdiplus::Image* EffectSnapshot() override { return &snapshot; }
    void EffectTarget(int target[4]) override
    {
        target[0] = 600;
        target[1] = 970;
        target[2] = 48;
        target[3] = 48;
    }
    void HideWindow() override { ++hidden; }
    HWND window;
    Gdiplus::Bitmap snapshot{40, 30, PixelFormat32bppARGB};
    std::atomic<int> hidden{0};
};

struct Frame {
    BYTE alpha;
    float progress;
    // How often the item's window had been hidden when this frame arrived, which shows the order
    // of the two events.
    int hiddenBefore;
};

class EffectWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = std::make_unique<ZTDockWndEffect>(&dock, lock);
        ASSERT_TRUE(effect->Create());
        // With a sink set, the test receives the frames instead of the window. It is called from a
        // worker, so the list is filled under a lock.
        effect->frameSink = [this](const RECT&, Gdiplus::Bitmap* frame, BYTE alpha) {
            std::lock_guard<std::mutex> guard(framesLock);
            EXPECT_NE(frame, nullptr);
            frames.push_back(Frame{alpha, effect->GetProgress(), item.hidden.load()});
        };
    }

    // Plays one effect to its end.
    void Play(tolvane::EffectItem* target)
    {
        effect->StartEffect(target);
        // Waits up to ten seconds. Once the workers have ended nobody else touches the frames, so
        // the tests read them without the lock.
        ASSERT_TRUE(effect->WaitForWorkers(10000));
    }

    // Declared before the effect, which is constructed with it, so it is destroyed after the
    // effect.
    ZTMutexCS lock;
    FakeDock dock;
    FakeItem item;
    std::unique_ptr<ZTDockWndEffect> effect;
    std::mutex framesLock;
    std::vector<Frame> frames;
};

TEST_F(EffectWindowTest, PellamShowsSevenFramesAndDeletesTheEighth)
{
    ASSERT_TRUE(effect->LoadPlugin(PELLAM_DLL_PATH));
    Play(&item);
    // The alpha falls by 32 after every third frame: 255, then 223, then 191.
    const BYTE alphas[] = {255, 255, 255, 223, 223, 223, 191};
    ASSERT_EQ(frames.size(), 7u);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].alpha, alphas[i]) << i;
        // Eight steps of 12.5 make 100. The seventh frame stands at 87.5, and the eighth step ends
        // the effect without a frame.
        EXPECT_FLOAT_EQ(frames[i].progress, 12.5f * static_cast<float>(i + 1)) << i;
    }
    // The real window goes only once the first frame stands in its place.
    EXPECT_EQ(frames[0].hiddenBefore, 0);
    EXPECT_EQ(item.hidden.load(), 1);
    EXPECT_FALSE(effect->IsBusy());
    EXPECT_EQ(effect->GetProgress(), 0.0f);
    EXPECT_EQ(dock.ended.load(), 1);
    EXPECT_EQ(dock.cleared.load(), 1);
}

TEST_F(EffectWindowTest, PluginsThatCannotPlayHideTheWindowAndEnd)
{
    struct Case {
        const wchar_t* path;
        bool loads;
    };
    const Case cases[] = {
        {FAKE_EFFECT_NO_STEPS_PATH, true},
        {FAKE_EFFECT_NO_DESTROY_PATH, false},
        {L"Z:\\no\\such\\plugin.dll", false},
    };
    for (const Case& c : cases) {
        item.hidden = 0;
        frames.clear();
        EXPECT_EQ(effect->LoadPlugin(c.path), c.loads) << c.path;
        // The first row leaves a plug-in loaded, so the second also shows that a failed load drops
        // the earlier plug-in instead of keeping it.
        EXPECT_EQ(effect->HasPlugin(), c.loads);
        Play(&item);
        EXPECT_TRUE(frames.empty()) << c.path;
        // Even with nothing to play the item's window has to be hidden, or it would stay on screen
        // after the effect is reported over.
        EXPECT_EQ(item.hidden.load(), 1) << c.path;
        EXPECT_FALSE(effect->IsBusy());
        EXPECT_FALSE(effect->SetVisible(false)) << "no frame was shown";
    }
}

TEST_F(EffectWindowTest, StartWhileBusyHidesTheNewWindowAtOnce)
{
    ASSERT_TRUE(effect->LoadPlugin(FAKE_EFFECT_PATH));
    FakeItem second;
    effect->StartEffect(&item);
    // The effect must count as busy as soon as StartEffect returns; the second start below depends
    // on it.
    ASSERT_TRUE(effect->IsBusy());
    effect->StartEffect(&second);
    EXPECT_EQ(second.hidden.load(), 1);
    ASSERT_TRUE(effect->WaitForWorkers(10000));
    EXPECT_EQ(item.hidden.load(), 1);
    EXPECT_EQ(second.hidden.load(), 1);
    // The fake plug-in plays three frames, so this count and the single end below show that the
    // second item was never queued for an effect of its own.
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(dock.ended.load(), 1);
}

TEST_F(EffectWindowTest, LoadingAnotherPluginMidEffectKeepsTheRunningOne)
{
    ASSERT_TRUE(effect->LoadPlugin(FAKE_EFFECT_PATH));
    effect->StartEffect(&item);
    ASSERT_TRUE(effect->IsBusy());
    EXPECT_TRUE(effect->LoadPlugin(PELLAM_DLL_PATH));
    ASSERT_TRUE(effect->WaitForWorkers(10000));
    // Three frames are the fake plug-in's count; Pellam would have given seven.
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(item.hidden.load(), 1);
    // The fake plug-in is gone once its effect has ended.
    EXPECT_EQ(GetModuleHandleW(L"fake_effect.dll"), nullptr);
}

TEST_F(EffectWindowTest, DestructionWaitsForTheRunningEffect)
{
    // Frames go to the real window here.
    auto real = std::make_unique<ZTDockWndEffect>(&dock, lock);
    ASSERT_TRUE(real->Create());
    ASSERT_TRUE(real->LoadPlugin(FAKE_EFFECT_PATH));
    real->StartEffect(&item);
    // Must block until the worker is done. Returning early would leave the worker using a
    // destroyed object, and the counts below could still be 0.
    real.reset();
    EXPECT_EQ(item.hidden.load(), 1);
    EXPECT_EQ(dock.ended.load(), 1);
}

} // namespace
