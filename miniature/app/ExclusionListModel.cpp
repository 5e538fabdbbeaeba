// The exclusion lists.
#include "ExclusionListModel.h"

#include "TextUtils.h"

ExclusionListModel::ExclusionListModel(const std::vector<std::wstring>& noMiniature,
                                       const std::vector<std::wstring>& noHide)
    : m_noMiniature(noMiniature.begin(), noMiniature.end()), m_noHide(noHide.begin(), noHide.end())
{
    RebuildRows();
}

// The set merges and sorts: the lists {a, b} and {b, c} give the rows a, b, c.
void ExclusionListModel::RebuildRows()
{
    std::set<std::wstring> all(m_noMiniature);
    all.insert(m_noHide.begin(), m_noHide.end());
    m_texts.assign(all.begin(), all.end());
}

void ExclusionListModel::Add(const std::wstring& text)
{
    m_texts.push_back(text);
    m_noMiniature.insert(text);
    m_noHide.insert(text);
    RebuildRows();
}

void ExclusionListModel::Remove(std::wstring text)
{
    RemoveAll(m_texts, text);
    m_noMiniature.erase(text);
    m_noHide.erase(text);
}

// erase returns 0 for a missing text, which is then inserted. The rows are left as they are, so a
// text now in neither set stays listed until RebuildRows runs.
void ExclusionListModel::Toggle(std::set<std::wstring>& set, const std::wstring& text)
{
    if (!set.erase(text))
        set.insert(text);
}
