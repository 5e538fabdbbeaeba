// The shut-down sequence: its order, and a second exit request that arrives while the tick
// thread is joined (the join dispatches messages) does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DockShutdown.h"

using tolvane::DockShutdownSteps;

namespace {

class RecordingSteps : public DockShutdownSteps {
public:
    bool IsShuttingDown() override { return shuttingDown; }
    void SetShuttingDown() override { shuttingDown = true; }
    void RemoveHooks() override { log.push_back("hooks"); }
    void KillRepeatingTimers() override { log.push_back("timers"); }
    void StopTickThread() override
    {
        log.push_back("tick");
        if (reenterDuringJoin)
            secondRun = tolvane::RunDockShutdown(*this);
    }
    void RevokeDragDrop() override { log.push_back("dragdrop"); }
    void ForgetWindowToActivate() override { log.push_back("activate"); }
    void ShowHiddenTaskbar() override { log.push_back("taskbar"); }
    void DisableDockletBridge() override { log.push_back("bridge"); }
    void HideDialogs() override { log.push_back("dialogs"); }
    void HideDock() override { log.push_back("hide"); }
    void SaveOnExit() override { log.push_back("save"); }
    void WaitForItemWorkers() override { log.push_back("workers"); }
    void UnloadItems() override { log.push_back("unload"); }
    void PostQuit() override { log.push_back("quit"); }

    bool shuttingDown = false;
    bool reenterDuringJoin = false;
    bool secondRun = true;
    std::vector<std::string> log;
};

const std::vector<std::string> kOrder = {"hooks",  "timers",  "tick", "dragdrop", "activate", "taskbar", "bridge",
                                         "dialogs", "hide", "save", "workers",  "unload",   "quit"};

}  // namespace

TEST(DockShutdown, RunsEveryStepOnceInOrder)
{
    RecordingSteps steps;
    EXPECT_TRUE(tolvane::RunDockShutdown(steps));
    EXPECT_TRUE(steps.shuttingDown);
    EXPECT_EQ(kOrder, steps.log);

    // A later request (the session's end query after the exit command) does nothing.
    EXPECT_FALSE(tolvane::RunDockShutdown(steps));
    EXPECT_EQ(kOrder, steps.log);
}

TEST(DockShutdown, ExitRequestPumpedDuringTheJoinDoesNothing)
{
    RecordingSteps steps;
    steps.reenterDuringJoin = true;
    EXPECT_TRUE(tolvane::RunDockShutdown(steps));
    EXPECT_FALSE(steps.secondRun);
    EXPECT_EQ(kOrder, steps.log);  // one save, one unload, one quit
}
