// A real dock window for the minimize, scan and drop tests over the assembled program folder's options, with an application object
// for the whole test program (COM, OLE, GDI+, the application lock) and dialogs that open
// nothing. The timers are stopped: tests drive scans and ticks themselves.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <memory>
#include <string>

#include "FakeDockDialogs.h"
#include "engine/CZTDockApp.h"
#include "engine/Launch.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ZTDockOptions.h"

namespace tolvane::test {

class MinimizeDockFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app = new CZTDockApp(); }
    static void TearDownTestSuite()
    {
        delete app;
        app = nullptr;
    }

    void SetUp() override
    {
        auto dialogs = std::make_unique<FakeDockDialogs>();
        fakeDialogs = dialogs.get();
        app->SetDialogs(std::move(dialogs));
        options = std::make_unique<ZTDockOptions>();
        options->appFolder = DOCK_FOLDER;
        ASSERT_TRUE(options->Load());
        options->minimizeToDock = true;
        options->useMinMaxEffect = false;
        options->showMinimizedWndIcon = true;
        options->minimizePosition = -1;
        options->newApplications = true;
        options->newIconsPosition = -1;
        options->itemAnimationNew = true;
        options->hideTaskbar = false;
        options->locked = false;
        // Nothing is written into the program folder the options come from.
        options->saveOnExit = false;
        options->saveOnChange = false;
        options->saveItems = false;
        dock = std::make_unique<ZTDockWnd>(options.get(), nullptr);
        dock->screenSource = [] { return RECT{0, 0, 1280, 1024}; };
        ASSERT_TRUE(dock->Init());
        dock->KillTimer(ZTDockWnd::kMousePollTimer);
        dock->mousePollTimer = 0;
        dock->KillTimer(ZTDockWnd::kRunningScanTimer);
    }
    void TearDown() override
    {
        SetProcessListFunction(nullptr);
        dock.reset();
        options.reset();
        app->SetDialogs(nullptr);
    }

    // Ticks until the state bits are clear (or a bound is reached).
    void TickUntilClear(DWORD bits)
    {
        for (int i = 0; i < 400 && (dock->state & bits); ++i)
            dock->SendMessage(WM_ZTDOCK_TICK, 0, 0);
    }

    // The running animations are over: the row is settled.
    void Settle()
    {
        dock->state = 0;
        dock->pendingIndex = -1;
        dock->removalIndex = -1;
        dock->growSize = 0;
    }

    static inline CZTDockApp* app = nullptr;
    FakeDockDialogs* fakeDialogs = nullptr;
    std::unique_ptr<ZTDockOptions> options;
    std::unique_ptr<ZTDockWnd> dock;
};

} // namespace tolvane::test
