// The dock window's shut-down steps.
#include "engine/ZTDockWndShutdown.h"

#include "engine/CZTDockApp.h"
#include "engine/DockDialogs.h"
#include "engine/DockletBridgeSwitch.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockLabel.h"
#include "engine/ZTDockWnd.h"
#include "engine/ZTDockWndDrag.h"
#include "foundation/Taskbar.h"
#include "foundation/ZTDockOptions.h"

namespace {

// The application, when this window is its dock window (tests run windows of their own).
CZTDockApp* OwningApp(ZTDockWnd& dock)
{
    CZTDockApp* app = CZTDockApp::Instance();
    return app && app->GetDockWindow() == &dock ? app : nullptr;
}

} // namespace

bool ZTDockWnd::Shutdown()
{
    ZTDockWndShutdown steps(*this);
    return tolvane::RunDockShutdown(steps);
}

bool ZTDockWndShutdown::IsShuttingDown() { return dock.IsShuttingDown(); }

void ZTDockWndShutdown::SetShuttingDown() { dock.SetShuttingDown(); }

void ZTDockWndShutdown::RemoveHooks()
{
    if (CZTDockApp* app = OwningApp(dock))
        app->RemoveHooks();
}

void ZTDockWndShutdown::KillRepeatingTimers()
{
    dock.StopTimer(ZTDockWnd::kMousePollTimer, dock.mousePollTimer);
    dock.StopTimer(ZTDockWnd::kRunningScanTimer, dock.runningScanTimer);
    // The one-shot timers go too: none of them may act on a dock that is ending.
    dock.StopTimer(ZTDockWnd::kLongPressTimer, dock.longPressTimer);
    dock.StopTimer(ZTDockWnd::kHotspotTimer, dock.hotspotTimer);
    dock.StopTimer(ZTDockWnd::kAutoHideTimer, dock.autoHideTimer);
}

void ZTDockWndShutdown::StopTickThread()
{
    CZTDockApp* app = OwningApp(dock);
    if (CZTDockThread* tick = app ? app->GetTickThread() : nullptr)
        tick->StopAndJoin();
}

void ZTDockWndShutdown::RevokeDragDrop()
{
    if (dock.dragDropWindow) {
        ::RevokeDragDrop(dock.dragDropWindow);
        dock.dragDropWindow = nullptr;
    }
}

void ZTDockWndShutdown::ForgetWindowToActivate() { dock.windowToActivate = nullptr; }

void ZTDockWndShutdown::ShowHiddenTaskbar()
{
    if (dock.options->hideTaskbar)
        ShowTaskbar(true);
}

void ZTDockWndShutdown::DisableDockletBridge() { tolvane::DisableDockletBridge(); }

void ZTDockWndShutdown::HideDialogs()
{
    if (tolvane::DockDialogs* dialogs = dock.Dialogs())
        dialogs->HideAll();
}

void ZTDockWndShutdown::HideDock()
{
    if (dock.label)
        dock.label->SetShown(false);
    dock.Show(false);
    // Windows still minimized into the dock come back when their items unload.
    dock.active = 0;
}

void ZTDockWndShutdown::SaveOnExit() { dock.SaveOnExit(); }

void ZTDockWndShutdown::WaitForItemWorkers()
{
    // Effect and poof threads use items that are unloaded and deleted next.
    if (ZTDockWndEffect* effect = dock.GetEffectWindow())
        effect->WaitForWorkers(kWorkerWaitMs);
    if (auto* drag = dynamic_cast<ZTDockWndDrag*>(dock.dragItem))
        drag->WaitForWorkers(kWorkerWaitMs);
}

void ZTDockWndShutdown::UnloadItems()
{
    for (size_t i = 0; i < dock.items.size(); ++i)
        dock.items[i]->Unload();
}

void ZTDockWndShutdown::PostQuit() { PostQuitMessage(0); }
