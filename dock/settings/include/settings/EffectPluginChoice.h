// The minimize effects the behaviour page offers: each plug-in of the options' list that
// loads and names itself, and which of them is the chosen one.
#pragma once

#include <vector>

#include <kit/String.h>

namespace settings {

struct OfferedEffect
{
    CString displayName;
    int pluginIndex; // index into the plug-in path list
};

struct EffectPluginChoice
{
    std::vector<OfferedEffect> offered;
    int currentPlugin = -1; // the path list's entry equal to the chosen effect's path

    // Builds the choice by loading each plug-in for a moment to ask its display name.
    // Plug-ins that do not load (missing, or of the other bitness) or lack the name
    // export are not offered.
    static EffectPluginChoice List(const std::vector<CString>& pluginPaths,
                                   const CString& currentPath);

    // The entry to select: the chosen plug-in's, else the first; -1 with no entry.
    int SelectedEntry() const;
};

// The path the effect window loads a plug-in from: always below the program folder, so
// that a same-named library elsewhere in the search order is never taken.
CString EffectLoadPath(const CString& appFolder, const CString& relative);

} // namespace settings
