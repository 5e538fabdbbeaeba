// Mnemonic letters of one menu level. A menu loop picks the first entry whose letter matches
// a key, so two entries with the same letter leave the second one unreachable by keyboard.
// The item context menu mixes entries of others (the shell's, a window's system menu, a
// docklet's) with the dock's own; the dock's own entries give way and take a free letter of
// their own text. Plain text logic: the window side reads and writes the menu texts.
#pragma once

#include <windows.h>

#include <vector>

#include "kit/String.h"

namespace tolvane {

struct MenuEntryText {
    CString text;
    bool mayMove = false; // the dock's own entry: its letter may change
};

// The text of the entry at `position` of `menu`; empty when it has none or cannot be read.
CString MenuItemText(HMENU menu, int position);

// The letter after the first single '&' of the text, upper-cased; 0 when there is none.
wchar_t MnemonicOf(const wchar_t* text);

// Gives each movable entry whose letter an earlier entry, or an entry that may not move,
// already holds the first letter or digit of its own text that no entry holds. An entry
// without a free letter keeps its text. Answers the indices of the entries changed.
std::vector<size_t> SpreadMnemonics(std::vector<MenuEntryText>& entries);

// The same over the top level of a built menu, whose entries with the dock's own command ids
// (the dock menu's) may move.
void SpreadMenuMnemonics(HMENU menu);

} // namespace tolvane
