// Sub-folder listings of the program folder.
#include "foundation/Subfolders.h"

#include <windows.h>

namespace {

// Hands visit the bare name of each direct sub-folder, without descending further. A folder that
// cannot be searched leads to no calls at all.
template <class Visit>
void ForEachSubfolder(const CString& folder, Visit visit)
{
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(folder + L"/*.*", &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        // In a do-while loop, continue still runs the FindNextFileW condition, so skipping an
        // entry moves on to the next one.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        CString entryName(entry.cFileName);
        if (entryName == L"." || entryName == L"..")
            continue;
        visit(entryName);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

} // namespace

void ListSubfolders(const CString& base, const CString& name, std::list<CString>& folders)
{
    folders.clear();
    ForEachSubfolder(base + name, [&](const CString& folder) { folders.push_back(folder); });
}

void ScanEffectPlugins(const CString& base, const CString& name, std::vector<CString>& plugins)
{
    // Cleared before the search, so a missing folder leaves an empty list rather than old entries.
    plugins.clear();
    const CString parent = base + name;
    ForEachSubfolder(parent, [&](const CString& folder) {
        wchar_t fullPath[MAX_PATH * 2] = {};
        DWORD length = GetFullPathNameW(parent + L"/" + folder, MAX_PATH * 2, fullPath, nullptr);
        if (length == 0 || length >= MAX_PATH * 2)
            return;
        // A folder "Wave.1" gives the stem "Wave" and a path ending in "Wave.1/Wave.dll"; nothing
        // here checks that the file exists.
        int dot = folder.ReverseFind(L'.');
        CString stem = dot >= 0 ? folder.Left(dot) : folder;
        CString plugin = CString(fullPath) + L"\\" + stem + L".dll";
        plugin.Replace(L'\\', L'/');
        plugins.push_back(plugin);
    });
}
