// Scans a "lang/" folder for the language dialog.
#include "settings/LanguageList.h"

#include <windows.h>

#include "settings/FileVersionInfo.h"

// Lists the *.lang files of a folder as rows and remembers which one is in use, taking the display
// texts from each file's version resource. The folder must end with a separator. Each scan starts
// afresh, and the current row stays -1 if no file name matches currentFile, ignoring case.
void LanguageList::Scan(const CString& folder, const CString& currentFile)
{
    m_rows.clear();
    m_current = -1;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(folder + L"*.lang", &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            continue;
        }
        LanguageRow row;
        row.fileName = found.cFileName;
        // A file without readable version strings still gets a row, shown under its file name.
        if (!ReadNames(folder + row.fileName, row.name, row.comments)) {
            row.name = row.fileName;
            row.comments = row.fileName;
        }
        if (m_current < 0 && row.fileName.CompareNoCase(currentFile) == 0) {
            m_current = static_cast<int>(m_rows.size());
        }
        m_rows.push_back(row);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// False means no translation was found and leaves both texts untouched. True does not promise that
// they are filled: a missing string comes back empty.
bool LanguageList::ReadNames(const CString& path, CString& name, CString& comments)
{
    FileVersionInfo info;
    if (!info.Load(path) || !info.HasTranslation()) {
        return false;
    }
    name = info.GetString(L"InternalName");
    comments = info.GetString(L"Comments");
    return true;
}
