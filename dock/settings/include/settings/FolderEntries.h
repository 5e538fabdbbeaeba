// Listing a folder for the dialogs: its sub-folders (with whether each is a reparse point)
// and the names of its files matching a pattern, both in the order the system finds them.
#pragma once

#include <vector>

#include "kit/String.h"

namespace settings {

struct SubfolderEntry {
    CString name;
    // A junction or symbolic link: it may lead back up the tree, so walks do not enter it.
    bool reparsePoint = false;
};

// The sub-folders of folder, "." and ".." left out.
std::vector<SubfolderEntry> ListSubfolderEntries(const CString& folder);

// The names of the files (not folders) of folder matching pattern, such as "*.png".
std::vector<CString> ListFileNames(const CString& folder, const wchar_t* pattern);

} // namespace settings
