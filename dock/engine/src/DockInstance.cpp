// The one running dock of a session (see DockInstance.h).
#include "engine/DockInstance.h"

#include "foundation/WindowUtils.h"

namespace tolvane {

DockInstance::DockInstance(const wchar_t* mutexName)
{
    mutex = CreateMutexW(nullptr, FALSE, mutexName);
    otherRuns = mutex && GetLastError() == ERROR_ALREADY_EXISTS;
}

DockInstance::~DockInstance()
{
    if (mutex)
        CloseHandle(mutex);
}

bool DockInstance::BringRunningDockForward()
{
    HWND dock = FindWindowW(kWindowClass, nullptr);
    if (!dock)
        return false; // still starting, or showing an error: it stays alone all the same
    ForceForegroundWindow(dock);
    return true;
}

} // namespace tolvane
