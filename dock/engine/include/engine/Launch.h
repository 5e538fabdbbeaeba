// The function through which items launch paths: the shell's launch in the program, a
// recording stand-in in tests.
#pragma once

#include "kit/String.h"

namespace tolvane {

// Non-zero when the launch succeeded or was started.
using LaunchFunction = int (*)(const CString& file, const CString& arguments, const CString& folder,
                               int showCommand);

int Launch(const CString& file, const CString& arguments, const CString& folder, int showCommand);
// Null restores the shell's launch.
void SetLaunchFunction(LaunchFunction function);

} // namespace tolvane
