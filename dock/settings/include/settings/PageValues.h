// Small value rules shared by the settings pages: the value an up-down arrow asks for,
// the combo entry that shows a stored name and the "apply a trackbar only when it moved"
// rule.
#pragma once

#include <windows.h>

#include <vector>

#include <kit/String.h>

namespace settings {

// The value after an up-down arrow: position + delta kept inside the up-down's range.
// The arrows also report at the range ends, so the sum may lie one step outside.
int UpDownValue(int position, int delta, int minimum, int maximum);

// The entry that shows a stored name: an entry equal to it without regard to case, else
// the first entry that begins with it, searching as the combo's own prefix search does:
// from the entry after startAfter, wrapping round (-1 starts at the first entry). An exact
// match comes first so that "Default" is not shown as "Default2". -1 when none fits.
int FindComboEntry(const std::vector<CString>& entries, const wchar_t* name, int startAfter);

// The value a trackbar last applied. A trackbar reports on every repaint; only a
// position that differs from the last applied one is taken (and remembered).
class AppliedValue
{
public:
    explicit AppliedValue(int initial = -1) : last(initial) {}
    bool Take(int position)
    {
        if (position == last)
            return false;
        last = position;
        return true;
    }
    int Get() const { return last; }

private:
    int last;
};

} // namespace settings
