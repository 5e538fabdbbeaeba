// The item factory and its type-name table.
#include "engine/ZTDockItemFactory.h"

#include <cwchar>

#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemDockletOD.h"
#include "engine/ZTDockItemDockletVo.h"
#include "engine/ZTDockItemFolder.h"
#include "engine/ZTDockItemSep.h"
#include "engine/ZTDockItemWnd.h"

namespace {

// Creates dock items from a type number or a type name, a name being first resolved to its index
// in this table, so the order here must match the case numbers in CreateByType.
const wchar_t* const typeNames[] = {L"shortcut", L"separator", L"window", L"application",
                                    L"docklet_vo", L"docklet_od", L"folder"};
constexpr int typeCount = static_cast<int>(sizeof(typeNames) / sizeof(typeNames[0]));

} // namespace

const wchar_t* ZTDockItemFactory::TypeName(int type)
{
    // A number outside 0 to 6 gives an empty string, never null.
    return type >= 0 && type < typeCount ? typeNames[type] : L"";
}

int ZTDockItemFactory::TypeNumber(const wchar_t* name)
{
    int found = -1;
    // A null name stops the loop before wcscmp could read it. The match is case-sensitive:
    // L"folder" gives 6, L"Folder" gives -1.
    for (int type = 0; type < typeCount && name; ++type)
        if (std::wcscmp(typeNames[type], name) == 0)
            found = type;
    return found;
}

ZTDockItem* ZTDockItemFactory::CreateByType(tolvane::ZTDock* dock, int type)
{
    switch (type) {
    case 0:
        return new ZTDockItem(dock);
    case 1:
        return new ZTDockItemSep(dock);
    case 4:
        return new ZTDockItemDockletVo(dock);
    case 5:
        return new ZTDockItemDockletOD(dock);
    case 2:
        return new ZTDockItemWnd(dock);
    case 6:
        return new ZTDockItemFolder(dock);
    default:
        // 3 has no class; the window kind joins the table when it is built.
        return nullptr;
    }
}

ZTDockItem* ZTDockItemFactory::CreateByName(tolvane::ZTDock* dock, const wchar_t* name)
{
    // An unknown or null name arrives as -1 and L"application" as 3; both yield null, so callers
    // must check the result.
    return CreateByType(dock, TypeNumber(name));
}
