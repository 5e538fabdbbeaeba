// Mnemonic letters of one menu level: reading them and moving the dock's own out of the way.
#include "engine/MenuMnemonics.h"

#include <cwctype>
#include <set>

#include "dock-resources/ResourceIds.h"

namespace tolvane {

namespace {

// Folds case so that "&a" and "&A" count as the same mnemonic.
wchar_t Upper(wchar_t ch) { return static_cast<wchar_t>(std::towupper(ch)); }

// Position of the '&' that marks the mnemonic ("&&" is a plain ampersand), or -1.
int MarkerAt(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] != L'&')
            continue;
        if (i + 1 < text.GetLength() && text[i + 1] == L'&') {
            // Steps over the second '&' as well, so that it is not taken for a marker of its own.
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

// The text with its marker before the first letter or digit that no entry holds; false when
// there is none.
bool MoveMarker(CString& text, std::set<wchar_t>& held)
{
    // Works on a copy, so text keeps its old marker when no letter is free.
    CString plain = text;
    if (const int marker = MarkerAt(plain); marker >= 0)
        plain.Delete(marker);
    for (int i = 0; i < plain.GetLength(); ++i) {
        const wchar_t ch = plain[i];
        if (ch == L'&') {
            ++i; // "&&", a plain ampersand
            continue;
        }
        if (!std::iswalnum(ch) || held.count(Upper(ch)))
            continue;
        plain.Insert(i, L'&');
        text = plain;
        held.insert(Upper(ch));
        return true;
    }
    return false;
}

} // namespace

// Asks twice: the first call, without a buffer, yields the length in cch; the second fills a
// buffer one larger, for the terminator. The result is empty when either call fails or the item
// has no text.
CString MenuItemText(HMENU menu, int position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    if (!GetMenuItemInfoW(menu, position, TRUE, &info) || info.cch == 0)
        return CString();
    std::vector<wchar_t> text(info.cch + 1, L'\0');
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    if (!GetMenuItemInfoW(menu, position, TRUE, &info))
        return CString();
    return CString(text.data());
}

// Returns 0 for null, for a text without a marker and for a marker at the very end.
wchar_t MnemonicOf(const wchar_t* text)
{
    if (!text)
        return 0;
    const CString copy(text);
    const int marker = MarkerAt(copy);
    if (marker < 0 || marker + 1 >= copy.GetLength())
        return 0;
    return Upper(copy[marker + 1]);
}

// Works in three passes: fixed entries claim their letters first, movable ones then keep theirs in
// order, and those that clash move last, when the kept letters are all known. With a fixed "&Open"
// and movable "&Options" and "&Pin", Pin keeps P and the other becomes "Op&tions". Returns the
// indexes of changed entries; one that finds no free letter keeps its text.
std::vector<size_t> SpreadMnemonics(std::vector<MenuEntryText>& entries)
{
    std::set<wchar_t> held;
    for (const MenuEntryText& entry : entries)
        if (!entry.mayMove)
            if (const wchar_t letter = MnemonicOf(entry.text))
                held.insert(letter);
    std::vector<size_t> clashing;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].mayMove)
            continue;
        const wchar_t letter = MnemonicOf(entries[i].text);
        if (!letter)
            continue;
        if (held.insert(letter).second)
            continue;
        clashing.push_back(i);
    }
    std::vector<size_t> changed;
    for (size_t i : clashing)
        if (MoveMarker(entries[i].text, held))
            changed.push_back(i);
    return changed;
}

void SpreadMenuMnemonics(HMENU menu)
{
    if (!IsMenu(menu))
        return;
    const int count = GetMenuItemCount(menu);
    std::vector<MenuEntryText> entries;
    for (int i = 0; i < count; ++i) {
        MenuEntryText entry;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        if (GetMenuItemInfoW(menu, i, TRUE, &info) && !(info.fType & (MFT_OWNERDRAW | MFT_SEPARATOR))) {
            entry.text = MenuItemText(menu, i);
            // Submenus and entries outside this id range stay as they are, but their letters still
            // count as held.
            entry.mayMove = !entry.text.IsEmpty() && !info.hSubMenu && info.wID >= ID_DOCK_EXIT &&
                            info.wID <= ID_DOCK_MINIMIZE_TO_DOCK;
        }
        // Skipped items are added too, so that an index in entries remains the menu position used
        // below.
        entries.push_back(entry);
    }
    for (size_t i : SpreadMnemonics(entries)) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        const CString& changed = entries[i].text;
        std::vector<wchar_t> text(changed.GetString(), changed.GetString() + changed.GetLength() + 1);
        info.dwTypeData = text.data();
        SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    }
}

} // namespace tolvane
