// Creates dock items from a type number or the type name the item list stores.
#pragma once

class ZTDockItem;
namespace tolvane {
class ZTDock;
}

class ZTDockItemFactory {
public:
    virtual ~ZTDockItemFactory() = default;

    // Null for "application" (3) and for numbers outside 0..6.
    ZTDockItem* CreateByType(tolvane::ZTDock* dock, int type);
    // The last row whose name equals the given one exactly decides.
    ZTDockItem* CreateByName(tolvane::ZTDock* dock, const wchar_t* name);

    // The name of a type number, empty outside the table.
    static const wchar_t* TypeName(int type);
    // The number of a name (exact, case-sensitive), -1 when none.
    static int TypeNumber(const wchar_t* name);
};
