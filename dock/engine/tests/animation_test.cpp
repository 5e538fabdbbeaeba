// Bounce and move animations and the item's queue, driven by a fake clock.
#include <gtest/gtest.h>

#include "FakeClockSource.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTItemOperation.h"

using tolvane::ZTItemOpBounce;
using tolvane::ZTItemOperation;
using tolvane::ZTItemOpMoveInPlace;
using tolvane::test::FakeClockSource;

namespace {

struct Animations : ::testing::Test {
    Animations()
    {
        ZTItemOperation::SetClockSource(&clock);
        item.SetRect(0, 32, 32, 32, true);
        item.current = {0, 0, 64, 64}; // magnified
    }
    ~Animations() override { ZTItemOperation::SetClockSource(nullptr); }

    // Steps after the given milliseconds; answers the step's result.
    bool StepAfter(ZTItemOperation& operation, int milliseconds)
    {
        clock.Advance(static_cast<std::uint64_t>(milliseconds));
        return operation.Run();
    }

    FakeClockSource clock;
    ZTDockItem item{nullptr};
};

} // namespace

TEST_F(Animations, BounceCountZeroEndsAtOnce)
{
    item.bounceOffset = 0;
    ZTItemOpBounce bounce(&item, 0);
    EXPECT_FALSE(StepAfter(bounce, 100));
    EXPECT_EQ(item.bounceOffset, 0);
}

TEST_F(Animations, BounceRisesTurnsFallsAndLands)
{
    ZTItemOpBounce bounce(&item, 2);
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_TRUE(StepAfter(bounce, 125)); // half way up: 42.5 of 256 of 64 pixels
        EXPECT_EQ(item.bounceOffset, 10);
        EXPECT_TRUE(StepAfter(bounce, 125)); // exactly 85: the top
        EXPECT_EQ(item.bounceOffset, 21);
        EXPECT_TRUE(StepAfter(bounce, 500)); // the turn holds one step
        EXPECT_EQ(item.bounceOffset, 21);
        EXPECT_TRUE(StepAfter(bounce, 1000)); // falls, clamped at 0
        EXPECT_EQ(item.bounceOffset, 0);
        EXPECT_TRUE(StepAfter(bounce, 10)); // the landing counts the bounce
        EXPECT_EQ(item.bounceOffset, 0);
    }
    EXPECT_FALSE(StepAfter(bounce, 10));
    EXPECT_EQ(item.bounceOffset, 0);
}

TEST_F(Animations, BounceStartsFromTheCurrentOffset)
{
    item.bounceOffset = 85; // pixels taken as a level: the next step is the turn
    ZTItemOpBounce bounce(&item, 1);
    EXPECT_TRUE(StepAfter(bounce, 10));
    EXPECT_EQ(item.bounceOffset, 85);
    EXPECT_TRUE(StepAfter(bounce, 125));
    EXPECT_EQ(item.bounceOffset, 10);
}

TEST_F(Animations, MoveSlidesBackIntoPlace)
{
    struct Case {
        int targetWidth;
        int start;
        bool fromAbove;
        std::vector<int> offsets; // after construction, then after each running step
    };
    const Case cases[] = {
        {32, 10, true, {20, 12, 4, 0}},       // stride 4, current width twice the target
        {32, -10, false, {-20, -12, -4, 0}},  // from below
        {7, 25, true, {228, 137, 45, 0}},     // narrower than 8: stride 10
        {32, 0, true, {0}},                   // already in place
        {0, 30, true, {0, 0, 0, 0}},          // no target width: stays in place
    };
    for (const Case& c : cases) {
        item.target.width = c.targetWidth;
        ZTItemOpMoveInPlace move(&item, c.start, c.fromAbove);
        EXPECT_EQ(item.moveOffset, c.offsets[0]) << c.targetWidth << " " << c.start;
        for (size_t i = 1; i < c.offsets.size(); ++i) {
            EXPECT_TRUE(StepAfter(move, 5000)); // time does not matter
            EXPECT_EQ(item.moveOffset, c.offsets[i]) << c.targetWidth << " " << c.start;
        }
        EXPECT_FALSE(StepAfter(move, 5));
    }
}

TEST_F(Animations, QueueReplacesStepsAndCounts)
{
    const int liveBefore = ZTItemOperation::liveCount;
    ASSERT_TRUE(item.idle);
    item.AddOperation(new ZTItemOpBounce(&item, 1), ZTItemOpBounce::kind, true);
    EXPECT_FALSE(item.idle);
    EXPECT_EQ(ZTItemOperation::liveCount, liveBefore + 1);

    // A newer bounce stops the running one; the next step removes it and keeps the new one.
    item.AddOperation(new ZTItemOpBounce(&item, 1), ZTItemOpBounce::kind, true);
    item.AddOperation(new ZTItemOpMoveInPlace(&item, 8, true), ZTItemOpMoveInPlace::kind, true);
    EXPECT_EQ(ZTItemOperation::liveCount, liveBefore + 3);
    clock.Advance(10);
    EXPECT_FALSE(item.StepOperations());
    EXPECT_EQ(ZTItemOperation::liveCount, liveBefore + 2);
    EXPECT_TRUE(item.HasOperation(ZTItemOpBounce::kind));
    EXPECT_TRUE(item.HasOperation(ZTItemOpMoveInPlace::kind));
    EXPECT_FALSE(item.HasOperation(7));

    // The move (stride 4 from 8) finishes on its third step; nothing finished before it.
    EXPECT_TRUE(item.StepOperations());
    EXPECT_FALSE(item.StepOperations());
    EXPECT_FALSE(item.HasOperation(ZTItemOpMoveInPlace::kind));
    EXPECT_FALSE(item.idle);

    // Stopped operations keep the offsets they wrote.
    item.bounceOffset = 5;
    item.ClearOperations();
    EXPECT_TRUE(item.idle);
    EXPECT_FALSE(item.HasOperations());
    EXPECT_EQ(item.bounceOffset, 5);
    EXPECT_EQ(ZTItemOperation::liveCount, liveBefore);
}

TEST_F(Animations, QueueBecomesIdleWhenTheLastEnds)
{
    item.AddOperation(new ZTItemOpBounce(&item, 0), ZTItemOpBounce::kind, false);
    EXPECT_FALSE(item.StepOperations());
    EXPECT_TRUE(item.idle);
    EXPECT_FALSE(item.HasOperations());
}
