// What the exclusions page's list shows for each entry of its list combo: entry 0 the
// dock's excluded applications, entry 1 the programs never minimized into the dock, entry 2
// an empty list. Additions and removals reach the dock only for the first two.
#pragma once

#include <optional>
#include <vector>

#include "engine/ZTDock.h"
#include "kit/String.h"

namespace settings {

// True for the entries that stand for one of the dock's two exclusion lists.
bool IsExclusionListEntry(int entry) noexcept;

// The lines of the list for a combo entry, in the set's order; an empty list for entry 2;
// nothing (leave the list as it is) for any other value, such as -1 for no selection.
std::optional<std::vector<CString>> ExclusionListLines(int entry, const tolvane::ExclusionSet& applications,
                                                       const tolvane::ExclusionSet& neverMinimized);

} // namespace settings
