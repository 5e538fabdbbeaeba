// The thirteen on/off rows of the behaviour page's check list: each row's text, the option
// it shows, the controls that are enabled only while it is on and what the page does to the
// dock when the option changes.
#pragma once

#include <windows.h>

#include "foundation/ZTDockOptions.h"

class CPageBehavior;

namespace settings {

struct BehaviorOptionRow
{
    UINT stringId;
    bool ZTDockOptions::*option;
    // Controls enabled while the row is on, ended by 0.
    int dependents[6];
    // Run after the option was stored with a new value; null when storing is all.
    void (CPageBehavior::*action)(bool on);
};

constexpr int BehaviorOptionCount = 13;
extern const BehaviorOptionRow BehaviorOptionTable[BehaviorOptionCount];

// The check-list's state image bits of an item.
constexpr UINT CheckStateMask = 0xF000;
constexpr UINT CheckStateOff = 0x1000;
constexpr UINT CheckStateOn = 0x2000;

// What a change of a check-list item means: 1 turned on, 0 turned off, -1 nothing (the
// item had no state image before, as while the rows are inserted, or the new one is
// neither on nor off).
int CheckStateChange(UINT oldState, UINT newState);

} // namespace settings
