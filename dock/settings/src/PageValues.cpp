// Up-down clamping and combo lookup of the settings pages.
#include "settings/PageValues.h"

#include <algorithm>

#include <wchar.h>

namespace settings {

// Two helpers without state: one adds an up-down step and holds the result inside the range, the
// other finds a combo entry by name, ignoring case.
int UpDownValue(int position, int delta, int minimum, int maximum)
{
    // Summed in 64 bits, so a position near the int limit cannot overflow before it is clamped.
    const long long sum = static_cast<long long>(position) + delta;
    return static_cast<int>(std::clamp<long long>(sum, minimum, maximum));
}

int FindComboEntry(const std::vector<CString>& entries, const wchar_t* name, int startAfter)
{
    const int count = static_cast<int>(entries.size());
    if (name == nullptr || count == 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (_wcsicmp(entries[i], name) == 0)
            return i;
    }
    const size_t length = wcslen(name);
    // With no full match, takes the next entry that begins with the name, wrapping round: with 4
    // entries and startAfter 2 the order is 3, 0, 1, 2, and -1 starts at entry 0.
    for (int step = 1; step <= count; ++step) {
        const int i = (startAfter + step) % count;
        if (_wcsnicmp(entries[i], name, length) == 0)
            return i;
    }
    return -1;
}

} // namespace settings
