// The window colour dialog's list without a window: adding and editing entries under the
// rule that titles are unique without regard to case.
#pragma once

#include "SettingsStore.h"

#include <vector>

class WindowColorListModel
{
public:
    explicit WindowColorListModel(std::vector<WindowColor> colors) : m_colors(std::move(colors)) {}

    const std::vector<WindowColor>& Colors() const { return m_colors; }

    // Appends the entry; false (nothing changed) when another entry has its title, in
    // any case: the user is then asked again.
    bool Add(const WindowColor& entry);
    // Replaces entry `index`; false (nothing changed) when another entry has the title.
    bool Edit(size_t index, const WindowColor& entry);
    void Remove(size_t index);

private:
    // The index of an entry with this title ignoring case, other than `except`.
    bool TitleTaken(const std::wstring& title, size_t except) const;

    std::vector<WindowColor> m_colors;
};
