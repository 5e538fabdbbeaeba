// Reading the shell's list of dragged items ("Shell IDList Array", a CIDA block) that comes
// from another program's drag source: only a block whose header and item lists lie wholly
// inside it is read.
#pragma once

#include <windows.h>
#include <shlobj.h>

namespace tolvane {

struct ShellIdListItem {
    LPCITEMIDLIST parent = nullptr; // the folder the items lie in
    LPCITEMIDLIST item = nullptr;   // the first item, relative to the folder
};

// The parent folder's and the first item's ID lists of the block (pointers into it); false
// when the block is malformed: fewer than one item, an offset outside the block, or an ID
// list that runs past its end.
bool ReadFirstShellItem(const void* block, SIZE_T size, ShellIdListItem& out);

} // namespace tolvane
