// Listing the sub-folders of a program folder: theme folders and effect plug-ins.
#pragma once

#include <list>
#include <vector>

#include "kit/String.h"

// Empties the list, then appends the name of every sub-folder of base + name ("." and ".."
// left out) in the order the system enumerates them.
void ListSubfolders(const CString& base, const CString& name, std::list<CString>& folders);

// Empties the vector, then appends for every sub-folder of base + name its absolute path, the
// folder name without its extension and ".dll", with '/' separators only. Whether the file
// exists is not tested.
void ScanEffectPlugins(const CString& base, const CString& name, std::vector<CString>& plugins);
