// The exclusion dialog's lists without a window: the texts left out of the miniature view
// and those left alone by show desktop, the rows shown (their union, sorted by code
// units), toggling a cell, adding and removing a text.
#pragma once

#include <set>
#include <string>
#include <vector>

class ExclusionListModel
{
public:
    ExclusionListModel(const std::vector<std::wstring>& noMiniature, const std::vector<std::wstring>& noHide);

    const std::vector<std::wstring>& Rows() const { return m_texts; }
    bool IsNoMiniature(const std::wstring& text) const { return m_noMiniature.count(text) != 0; }
    bool IsNoHide(const std::wstring& text) const { return m_noHide.count(text) != 0; }

    void RebuildRows();
    // A new text is excluded from both.
    void Add(const std::wstring& text);
    // By value: the text may be one of the rows, which the removal shifts.
    void Remove(std::wstring text);
    void ToggleNoMiniature(const std::wstring& text) { Toggle(m_noMiniature, text); }
    void ToggleNoHide(const std::wstring& text) { Toggle(m_noHide, text); }

    // What "&Close" stores, in set order.
    std::vector<std::wstring> NoMiniatureTexts() const { return {m_noMiniature.begin(), m_noMiniature.end()}; }
    std::vector<std::wstring> NoHideTexts() const { return {m_noHide.begin(), m_noHide.end()}; }

private:
    static void Toggle(std::set<std::wstring>& set, const std::wstring& text);

    std::vector<std::wstring> m_texts;
    std::set<std::wstring> m_noMiniature;
    std::set<std::wstring> m_noHide;
};
