// The dock program's entry. The application object is the one static object: it starts COM,
// OLE and GDI+ before the entry runs and shuts them down after it returns.
#include <windows.h>

#include <memory>

#include "brindle/Brindle.h"
#include "engine/CZTDockApp.h"
#include "engine/DockletBridgeSwitch.h"
#include "settings/SettingsDialogs.h"

namespace {
CZTDockApp theApp;
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int)
{
    try {
        // The dock's one import from the docklet bridge, called at shut-down.
        tolvane::SetDockletBridgeDisabler(&BrindleDisableLibrary);
        theApp.SetDialogs(std::make_unique<settings::SettingsDialogs>());
        return theApp.Run(commandLine);
    } catch (...) {
        return 0;
    }
}
