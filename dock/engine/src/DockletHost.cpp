// The dock as docklet code reaches it: through the application object's dock window.
#include "engine/DockletHost.h"

#include "engine/CZTDockApp.h"
#include "engine/ZTDockWnd.h"

namespace tolvane {

ZTDock* DockletHostDock()
{
    CZTDockApp* app = CZTDockApp::Instance();
    ZTDockWnd* window = app ? app->GetDockWindow() : nullptr;
    return window;
}

} // namespace tolvane
