// Rows of the behaviour page's check list.
#include "settings/BehaviorOptionTable.h"

#include "settings/PageBehavior.h"

namespace settings {

// Each row ties a check list id to an option member, a zero-filled list of control ids and a page
// method, null where the row has none. Member pointers let one piece of code read or write
// whichever option a row names.
const BehaviorOptionRow BehaviorOptionTable[BehaviorOptionCount] = {
    {113, &ZTDockOptions::automaticHide, {1105, 1103, 1102, 1107, 0}, &CPageBehavior::ActAutomaticHide},
    {112, &ZTDockOptions::alwaysOnTop, {0}, &CPageBehavior::ActAlwaysOnTop},
    {114, &ZTDockOptions::locked, {0}, nullptr},
    {120, &ZTDockOptions::useMarginHotspot, {1096, 1095, 1098, 1099, 1108}, nullptr},
    {122, &ZTDockOptions::neverTakeFocus, {0}, nullptr},
    {116, &ZTDockOptions::saveOnExit, {0}, nullptr},
    {118, &ZTDockOptions::saveItems, {0}, nullptr},
    {117, &ZTDockOptions::saveOnChange, {0}, nullptr},
    {115, &ZTDockOptions::minimizeToDock, {1041, 0}, &CPageBehavior::ActMinimizeToDock},
    {119, &ZTDockOptions::newApplications, {0}, nullptr},
    {121, &ZTDockOptions::hideTaskbar, {0}, &CPageBehavior::ActHideTaskbar},
    {126, &ZTDockOptions::showMinimizedWndIcon, {0}, nullptr},
    {123, &ZTDockOptions::startWithWindows, {1106, 1104, 1100, 1101, 0}, &CPageBehavior::ActStartWithWindows},
};

int CheckStateChange(UINT oldState, UINT newState)
{
    // No check bits before means the item is only now getting its check box, which is no change.
    if ((oldState & CheckStateMask) == 0)
        return -1;
    // The two states are not compared: off to on gives 1, but so does on to on.
    switch (newState & CheckStateMask) {
    case CheckStateOn:
        return 1;
    case CheckStateOff:
        return 0;
    default:
        return -1;
    }
}

} // namespace settings
