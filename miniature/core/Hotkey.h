// A hotkey value with its settings text and display text, the key-name table, and the
// text form of hot-zone corners (1 lower-left, 2 lower-right, 4 upper-left, 8 upper-right).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

struct Hotkey
{
    uint16_t m_key = 0;       // virtual-key code; 0 is no hotkey
    uint16_t m_modifiers = 0; // MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4, MOD_WIN 8

    // "key:modifiers", for example "65:6" for Ctrl+Shift+A.
    std::wstring ToText() const;
    // Reads a settings text; the empty text leaves the value unchanged.
    void FromText(const std::wstring& text);
    // Puts the display text on a button.
    void ShowOn(HWND button) const;
    // Runs the "Set Hotkey" dialog; on OK takes its choice and shows it on the button.
    // Defined with the dialog in the program's library.
    bool Edit(HWND parent, HWND button);
};

struct KeyName
{
    const wchar_t* name;
    int key;
};

// F1-F24, then the named keys; the last row has key -1.
extern const KeyName KeyNameTable[41];

// The table's name for a key, or nullptr.
const wchar_t* FindKeyName(int key);

// "Ctrl+Shift+A" and the like; "[None]" for key 0.
std::wstring FormatHotkey(int modifiers, int key);

enum ZoneCorner : int
{
    kCornerLowerLeft = 1,
    kCornerLowerRight = 2,
    kCornerUpperLeft = 4,
    kCornerUpperRight = 8,
};

// Corner names joined by ":" to corner bits; unknown names are ignored.
int ParseZoneCorners(const std::wstring& text);
// The name of the first set corner bit only, or the empty text.
std::wstring FormatZoneCorners(int corners);
