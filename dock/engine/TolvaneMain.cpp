// The dock program's entry. The application object is the one static object: it starts COM,
// OLE and GDI+ before the entry runs and shuts them down after it returns.
#include <windows.h>

#include "engine/CZTDockApp.h"

namespace {
CZTDockApp theApp;
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int)
{
    try {
        return theApp.Run(commandLine);
    } catch (...) {
        return 0;
    }
}
