// The functions through which items reach other programs: launching a path, finding a
// program's main window, running a shell context-menu command and listing the running
// programs. The program uses the shell's and the system's; tests put recording stand-ins in.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "kit/String.h"

namespace tolvane {

// Non-zero when the launch succeeded or was started.
using LaunchFunction = int (*)(const CString& file, const CString& arguments, const CString& folder,
                               int showCommand);

int Launch(const CString& file, const CString& arguments, const CString& folder, int showCommand);
// Null restores the shell's launch.
void SetLaunchFunction(LaunchFunction function);

// The main window of a running instance of the program, or null.
using FindMainWindowFunction = HWND (*)(const wchar_t* programPath);
HWND FindProgramMainWindow(const wchar_t* programPath);
void SetFindMainWindowFunction(FindMainWindowFunction function);

// Runs a command of a shell context menu; answers what InvokeContextMenuCommand answers.
using ShellCommandFunction = int (*)(IContextMenu* menu, UINT commandId, int showCommand);
int RunShellCommand(IContextMenu* menu, UINT commandId, int showCommand);
void SetShellCommandFunction(ShellCommandFunction function);

// The module path (or base name) of every running process that can be read, in the order
// the system lists them.
using ProcessListFunction = std::vector<CString> (*)();
std::vector<CString> ListProcessPaths();
void SetProcessListFunction(ProcessListFunction function);

} // namespace tolvane
