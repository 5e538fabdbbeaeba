// Folder listings through FindFirstFileW, with the find handle always closed.
#include "settings/FolderEntries.h"

#include <windows.h>

#include <cwchar>
#include <functional>

namespace settings {

namespace {

// Runs a FindFirstFileW search and passes each hit to a callback, through which the two listings
// keep either subfolders or files. A search that fails gives an empty list, just like one without
// matches. Names come without their folder and in the order the system reports them, unsorted.
void ForEachFound(const CString& search, const std::function<void(const WIN32_FIND_DATAW&)>& visit)
{
    WIN32_FIND_DATAW data = {};
    HANDLE find = ::FindFirstFileW(search, &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    try {
        do {
            visit(data);
        } while (::FindNextFileW(find, &data));
    } catch (...) {
        ::FindClose(find);
        // Passed on after closing the handle, since a callback can throw when its vector has to
        // grow.
        throw;
    }
    ::FindClose(find);
}

} // namespace

std::vector<SubfolderEntry> ListSubfolderEntries(const CString& folder)
{
    std::vector<SubfolderEntry> folders;
    ForEachFound(folder + L"/*", [&](const WIN32_FIND_DATAW& data) {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || wcscmp(data.cFileName, L".") == 0
            || wcscmp(data.cFileName, L"..") == 0)
            return;
        // Links and junctions are listed too, but flagged, so a caller can decide whether to
        // follow them.
        folders.push_back({data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
    });
    return folders;
}

std::vector<CString> ListFileNames(const CString& folder, const wchar_t* pattern)
{
    std::vector<CString> names;
    ForEachFound(folder + L"/" + pattern, [&](const WIN32_FIND_DATAW& data) {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(data.cFileName);
    });
    return names;
}

} // namespace settings
