// Item animations: the operation base, the bounce and the move into place.
#include "engine/ZTItemOperation.h"

#include "engine/ZTDockItem.h"

namespace tolvane {

// Counts constructed operations until they are destroyed, stopped ones included. The dock's tick
// skips stepping its items while this is zero.
int ZTItemOperation::liveCount = 0;
// Null selects the system clock. The choice is made when an operation is constructed, so a source
// set later leaves existing operations as they are.
ZTClockSource* ZTItemOperation::clockSource = nullptr;

void ZTItemOperation::SetClockSource(ZTClockSource* source)
{
    clockSource = source;
}

ZTItemOperation::ZTItemOperation(ZTDockItem* item, double periodMs)
    : item(item),
      clock(std::make_unique<ZTClock>(periodMs, clockSource ? *clockSource : ZTClockSource::System()))
{
    ++liveCount;
}

ZTItemOperation::~ZTItemOperation()
{
    --liveCount;
}

bool ZTItemOperation::Run()
{
    if (stopped)
        return false;
    return Step();
}

bool ZTItemOperation::Stop()
{
    stopped = true;
    clock->Stop();
    return true;
}

ZTItemOpBounce::ZTItemOpBounce(ZTDockItem* item, int bounces)
    : ZTItemOperation(item, 1000), bounces(bounces), level(item->bounceOffset)
{
    clock->Start();
}

bool ZTItemOpBounce::Step()
{
    clock->Stop();
    const double period = static_cast<double>(clock->GetPeriod());
    // The share of a period since the last step; a zero period counts as no time instead of
    // dividing by zero.
    const double elapsed = period > 0 ? static_cast<double>(clock->GetElapsed()) / period : 0;
    // Tested one step after the last landing, so the step that puts the item back at offset 0
    // still returns true.
    if (completed >= bounces)
        return false;

    // The level travels 340 units a second: a quarter second up, a quarter second down.
    const double delta = elapsed * maxLevel * 4 * direction;
    if (direction > 0) {
        // Turning takes a step of its own: the level stays at the top, and the restarted clock
        // keeps that step's time out of the descent.
        if (level >= maxLevel) {
            direction = -1;
            clock->Start();
            return true;
        }
        level += delta;
        if (level > maxLevel)
            level = maxLevel;
    } else {
        if (level <= 0) {
            level = 0;
            item->bounceOffset = 0;
            ++completed;
            direction = 1;
            clock->Start();
            return true;
        }
        level += delta;
        if (level < 0)
            level = 0;
    }
    item->bounceOffset = static_cast<int>(item->current.height * level / scale);
    clock->Start();
    return true;
}

ZTItemOpMoveInPlace::ZTItemOpMoveInPlace(ZTDockItem* item, int startPosition, bool fromAbove)
    : ZTItemOperation(item, 1000), position(startPosition), fromAbove(fromAbove)
{
    // An eighth of the target width, so 48 gives 6 and a start at -48 arrives in eight steps.
    // Widths below 8 divide to 0, which would never arrive, hence the fallback of 10.
    stride = item->target.width / 8;
    if (stride <= 0)
        stride = 10;
    // Written at once, so the item already stands at its starting offset before the first step.
    WriteOffset();
    clock->Start();
}

void ZTItemOpMoveInPlace::WriteOffset()
{
    // An item without a target width has nothing to scale by: it stays in place.
    if (item->target.width == 0) {
        item->moveOffset = 0;
        return;
    }
    // Position is measured at target width and scaled to the current one: -24 of 48 becomes -48
    // while the item is 96 wide.
    item->moveOffset = static_cast<int>(item->current.width * position / item->target.width);
}

bool ZTItemOpMoveInPlace::Step()
{
    clock->Stop();
    clock->GetElapsed(); // the move advances per tick, not per unit of time
    if (position == 0)
        return false;
    position += fromAbove ? -stride : stride;
    // Overshoot ends exactly at zero: from 2 with a stride of 6, the -4 becomes 0. The next step
    // then returns false.
    if ((fromAbove && position <= 0) || (!fromAbove && position >= 0))
        position = 0;
    WriteOffset();
    clock->Start();
    return true;
}

} // namespace tolvane
