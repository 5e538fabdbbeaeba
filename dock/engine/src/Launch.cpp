// The replaceable functions of Launch.h and the system's versions behind them.
#include "engine/Launch.h"

#include <psapi.h>

#include "foundation/ShellLaunch.h"
#include "foundation/WindowUtils.h"

namespace tolvane {

namespace {

LaunchFunction currentLaunch = nullptr;
FindMainWindowFunction currentFindMainWindow = nullptr;
ShellCommandFunction currentShellCommand = nullptr;
ProcessListFunction currentProcessList = nullptr;

// Room for this many process ids, as the system's process list is asked for.
constexpr DWORD kProcessIdRoom = 1024;

std::vector<CString> SystemProcessPaths()
{
    std::vector<CString> paths;
    std::vector<DWORD> ids(kProcessIdRoom);
    DWORD bytes = 0;
    if (!EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &bytes))
        return paths;
    const size_t found = bytes / sizeof(DWORD);
    paths.reserve(found);
    for (size_t i = 0; i < found; ++i) {
        // Full path, or the base name when only that can be read; empty when not opened.
        const std::wstring path = GetProcessModulePath(ids[i]);
        if (!path.empty())
            paths.emplace_back(path.c_str());
    }
    return paths;
}

} // namespace

int Launch(const CString& file, const CString& arguments, const CString& folder, int showCommand)
{
    return (currentLaunch ? currentLaunch : &LaunchPath)(file, arguments, folder, showCommand);
}

void SetLaunchFunction(LaunchFunction function)
{
    currentLaunch = function;
}

HWND FindProgramMainWindow(const wchar_t* programPath)
{
    return (currentFindMainWindow ? currentFindMainWindow : &FindExeMainWindow)(programPath);
}

void SetFindMainWindowFunction(FindMainWindowFunction function)
{
    currentFindMainWindow = function;
}

int RunShellCommand(IContextMenu* menu, UINT commandId, int showCommand)
{
    return (currentShellCommand ? currentShellCommand : &InvokeContextMenuCommand)(menu, commandId, showCommand);
}

void SetShellCommandFunction(ShellCommandFunction function)
{
    currentShellCommand = function;
}

std::vector<CString> ListProcessPaths()
{
    return (currentProcessList ? currentProcessList : &SystemProcessPaths)();
}

void SetProcessListFunction(ProcessListFunction function)
{
    currentProcessList = function;
}

} // namespace tolvane
