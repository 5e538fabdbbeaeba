// The item properties dialog's link and icon path rules.
#include "settings/ItemPropertiesRules.h"

#include <windows.h>
#include <shlwapi.h>

namespace settings {

CString DockletRelativeLink(const CString& link, const CString& appFolder)
{
    return link.Mid((appFolder + L"docklets/").GetLength());
}

CString IconPathFromChoice(const CString& chosen, const CString& appFolder)
{
    // Tree results are always relative, so an absolute one was browsed to.
    if (!::PathIsRelativeW(chosen) || chosen.Find(L"DockletPath:") >= 0)
        return chosen;
    return appFolder + L"icons/" + chosen;
}

} // namespace settings
