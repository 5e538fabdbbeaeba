// Bounded reading of a CIDA block (see ShellIdList.h).
#include "engine/ShellIdList.h"

#include <cstring>

namespace tolvane {

namespace {

// True when the ID list at the offset ends (a zero size field) inside the block.
bool IdListFits(const BYTE* block, SIZE_T size, SIZE_T offset)
{
    while (offset + sizeof(USHORT) <= size) {
        USHORT itemSize = 0;
        std::memcpy(&itemSize, block + offset, sizeof(itemSize));
        if (itemSize == 0)
            return true;
        if (itemSize < sizeof(USHORT))
            return false; // an item that does not even hold its own size field
        offset += itemSize;
    }
    return false;
}

} // namespace

bool ReadFirstShellItem(const void* block, SIZE_T size, ShellIdListItem& out)
{
    out = ShellIdListItem{};
    // The item count and the first two offsets: the folder's and the first item's.
    if (!block || size < 3 * sizeof(UINT))
        return false;
    const auto* bytes = static_cast<const BYTE*>(block);
    UINT header[3] = {};
    std::memcpy(header, bytes, sizeof(header));
    const UINT items = header[0];
    const UINT parentOffset = header[1];
    const UINT itemOffset = header[2];
    if (items < 1 || parentOffset >= size || itemOffset >= size)
        return false;
    if (!IdListFits(bytes, size, parentOffset) || !IdListFits(bytes, size, itemOffset))
        return false;
    out.parent = reinterpret_cast<LPCITEMIDLIST>(bytes + parentOffset);
    out.item = reinterpret_cast<LPCITEMIDLIST>(bytes + itemOffset);
    return true;
}

} // namespace tolvane
