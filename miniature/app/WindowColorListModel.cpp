// The window colour list.
#include "WindowColorListModel.h"

#include "TextUtils.h"

// Guards the list's changes by comparing lowercased titles one by one, with one index left out of
// the comparison; Add and Edit consult it before they touch the list.
bool WindowColorListModel::TitleTaken(const std::wstring& title, size_t except) const
{
    const std::wstring lower = ToLower(title);
    for (size_t i = 0; i < m_colors.size(); ++i)
        if (i != except && ToLower(m_colors[i].title) == lower)
            return true;
    return false;
}

bool WindowColorListModel::Add(const WindowColor& entry)
{
    // The size is no entry's index, so nothing is left out.
    if (TitleTaken(entry.title, m_colors.size()))
        return false;
    m_colors.push_back(entry);
    return true;
}

bool WindowColorListModel::Edit(size_t index, const WindowColor& entry)
{
    // Leaving out the entry's own index lets "Mail" be edited to "MAIL" or keep its title with a
    // new colour.
    if (index >= m_colors.size() || TitleTaken(entry.title, index))
        return false;
    m_colors[index] = entry;
    return true;
}

void WindowColorListModel::Remove(size_t index)
{
    if (index < m_colors.size())
        m_colors.erase(m_colors.begin() + static_cast<std::ptrdiff_t>(index));
}
