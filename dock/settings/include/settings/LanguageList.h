// The language libraries of a "lang/" folder as the language dialog lists them: one row per
// "*.lang" file in search order with its internal name and comments, or its file name twice
// when it has no usable version information, and the row of the current library.
#pragma once

#include <vector>

#include "kit/String.h"

struct LanguageRow {
    CString fileName;
    CString name;
    CString comments;
};

class LanguageList
{
public:
    // Lists folder (ending in a separator) + "*.lang"; the current row is the one whose file
    // name equals currentFile ignoring case.
    void Scan(const CString& folder, const CString& currentFile);

    const std::vector<LanguageRow>& Rows() const noexcept { return m_rows; }
    // The current row, or -1 when no file matched.
    int CurrentIndex() const noexcept { return m_current; }

    // Reads InternalName and Comments of a library; false when it has no version
    // information or no translation to read them with.
    static bool ReadNames(const CString& path, CString& name, CString& comments);

private:
    std::vector<LanguageRow> m_rows;
    int m_current = -1;
};
