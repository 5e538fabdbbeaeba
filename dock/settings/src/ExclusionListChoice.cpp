// The exclusions page's list contents per combo entry.
#include "settings/ExclusionListChoice.h"

namespace settings {

// Maps the page's combo entries to exclusion sets: 0 is the applications set and 1 the never
// minimized set.
bool IsExclusionListEntry(int entry) noexcept
{
    return entry == 0 || entry == 1;
}

// Entry 2 answers an empty list, while an unknown entry answers no list at all, so callers must
// test the optional before using it.
std::optional<std::vector<CString>> ExclusionListLines(int entry, const tolvane::ExclusionSet& applications,
                                                       const tolvane::ExclusionSet& neverMinimized)
{
    if (entry == 2)
        return std::vector<CString>{};
    if (!IsExclusionListEntry(entry))
        return std::nullopt;
    const tolvane::ExclusionSet& set = entry == 0 ? applications : neverMinimized;
    std::vector<CString> lines;
    lines.reserve(set.size());
    for (const auto& [path, kind] : set)
        lines.push_back(path);
    return lines;
}

} // namespace settings
