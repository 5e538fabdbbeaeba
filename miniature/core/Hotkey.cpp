// Hotkey values, key names and hot-zone corner texts.
#include "Hotkey.h"

#include "TextUtils.h"

// Converts hotkeys and hot-zone corners between numbers and text. A hotkey has two forms: the
// numeric settings text, which can be read back, and the display text, built from modifier names
// and this table. Corners are read as a set of bits but written as a single name.
const KeyName KeyNameTable[41] = {
    {L"F1", 112},        {L"F2", 113},      {L"F3", 114},      {L"F4", 115},        {L"F5", 116},
    {L"F6", 117},        {L"F7", 118},      {L"F8", 119},      {L"F9", 120},        {L"F10", 121},
    {L"F11", 122},       {L"F12", 123},     {L"F13", 124},     {L"F14", 125},       {L"F15", 126},
    {L"F16", 127},       {L"F17", 128},     {L"F18", 129},     {L"F19", 130},       {L"F20", 131},
    {L"F21", 132},       {L"F22", 133},     {L"F23", 134},     {L"F24", 135},       {L"Space", 32},
    {L"Tab", 9},         {L"Return", 13},   {L"Delete", 46},   {L"Insert", 45},     {L"Home", 36},
    {L"End", 35},        {L"Page up", 33},  {L"Page down", 34}, {L"Backspace", 8},  {L"Pause", 19},
    {L"Escape", 27},     {L"Left", 37},     {L"Right", 39},    {L"Up", 38},         {L"Down", 40},
    {L"", -1},
};

namespace
{

// The order matters: FormatZoneCorners returns the first match, so corners 6 (2 and 4) give
// "lowerright".
const struct
{
    int bit;
    const wchar_t* name;
} kCornerNames[] = {
    {kCornerLowerLeft, L"lowerleft"},
    {kCornerLowerRight, L"lowerright"},
    {kCornerUpperLeft, L"upperleft"},
    {kCornerUpperRight, L"upperright"},
};

} // namespace

std::wstring Hotkey::ToText() const
{
    return FormatInt(m_key) + L":" + FormatInt(m_modifiers);
}

void Hotkey::FromText(const std::wstring& text)
{
    if (text.empty())
        return;
    // Both values are reset first, so a text without a second piece, such as "65", clears the old
    // modifiers.
    m_key = 0;
    m_modifiers = 0;
    const std::vector<std::wstring> pieces = SplitList(text, L':', true);
    if (pieces.size() > 0)
        m_key = static_cast<uint16_t>(ToInt(pieces[0]));
    if (pieces.size() > 1)
        m_modifiers = static_cast<uint16_t>(ToInt(pieces[1]));
}

void Hotkey::ShowOn(HWND button) const
{
    SetWindowTextW(button, FormatHotkey(m_modifiers, m_key).c_str());
}

const wchar_t* FindKeyName(int key)
{
    // The row with key -1 ends the search, so it must stay last; a key of -1 itself yields
    // nullptr.
    for (const KeyName* row = KeyNameTable; row->key != -1; ++row)
        if (row->key == key)
            return row->name;
    return nullptr;
}

std::wstring FormatHotkey(int modifiers, int key)
{
    if (key == 0)
        return L"[None]";
    std::wstring text;
    // The names appear in this order whatever the bit values: modifiers 6 with key 65 give
    // "Ctrl+Shift+A".
    const struct
    {
        int bit;
        const wchar_t* name;
    } parts[] = {{MOD_CONTROL, L"Ctrl"}, {MOD_SHIFT, L"Shift"}, {MOD_ALT, L"Alt"}, {MOD_WIN, L"Win"}};
    for (const auto& part : parts)
        if (modifiers & part.bit)
            text += std::wstring(part.name) + L"+";
    // The table is asked first because some named keys lie within 33 to 96: Delete is 46 and would
    // otherwise show as a full stop. Keys in neither group show their number, such as "Key 97".
    if (const wchar_t* name = FindKeyName(key))
        text += name;
    else if (key >= 33 && key <= 96)
        text += static_cast<wchar_t>(key);
    else
        text += Format(L"Key %i", key);
    return text;
}

int ParseZoneCorners(const std::wstring& text)
{
    int corners = 0;
    // Case does not matter and a repeated name changes nothing: "UpperLeft:lowerright" gives 4 | 2
    // = 6.
    for (const std::wstring& part : SplitList(ToLower(text), L':', true))
        for (const auto& corner : kCornerNames)
            if (part == corner.name)
                corners |= corner.bit;
    return corners;
}

std::wstring FormatZoneCorners(int corners)
{
    for (const auto& corner : kCornerNames)
        if (corners & corner.bit)
            return corner.name;
    return std::wstring();
}
