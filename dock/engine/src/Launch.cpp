// The replaceable launch function (see Launch.h).
#include "engine/Launch.h"

#include "foundation/ShellLaunch.h"

namespace tolvane {

namespace {
LaunchFunction current = nullptr;
}

int Launch(const CString& file, const CString& arguments, const CString& folder, int showCommand)
{
    return (current ? current : &LaunchPath)(file, arguments, folder, showCommand);
}

void SetLaunchFunction(LaunchFunction function)
{
    current = function;
}

} // namespace tolvane
