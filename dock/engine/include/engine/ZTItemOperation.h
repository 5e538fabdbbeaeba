// Item animations: one operation object per running animation of an item, queued on the item
// under its kind, stepped once per dock tick and deleted by the item when it reports done.
#pragma once

#include <memory>

#include "foundation/ClockSource.h"
#include "foundation/ZTClock.h"

class ZTDockItem;

namespace tolvane {

class ZTItemOperation {
public:
    ZTItemOperation(ZTDockItem* item, double periodMs);
    virtual ~ZTItemOperation();

    ZTItemOperation(const ZTItemOperation&) = delete;
    ZTItemOperation& operator=(const ZTItemOperation&) = delete;

    // Advances one step; true while running, false when finished.
    virtual bool Step() = 0;

    // False once stopped, otherwise the result of Step.
    bool Run();
    bool Stop();

    bool IsStopped() const { return stopped; }

    // Operations alive in the process; the tick steps items only while it is not zero.
    static int liveCount;

    // Where the operations' clocks read time: the system's counter unless a test sets another.
    static void SetClockSource(ZTClockSource* source);

protected:
    ZTDockItem* item;
    std::unique_ptr<ZTClock> clock;
    bool stopped = false;

private:
    static ZTClockSource* clockSource;
};

// Moves the item away from the screen edge and back, a given number of times, at a speed tied
// to real time.
class ZTItemOpBounce : public ZTItemOperation {
public:
    static constexpr int kind = 1;

    ZTItemOpBounce(ZTDockItem* item, int bounces);
    bool Step() override;

private:
    int bounces;
    int direction = 1;
    int completed = 0;
    double level;
    int maxLevel = 85;
    int scale = 256;
};

// Slides an item from where it stood back into its place, a fixed stride per tick.
class ZTItemOpMoveInPlace : public ZTItemOperation {
public:
    static constexpr int kind = 2;

    ZTItemOpMoveInPlace(ZTDockItem* item, int startPosition, bool fromAbove);
    bool Step() override;

private:
    void WriteOffset();

    int stride;
    double position;
    bool fromAbove;
};

} // namespace tolvane
