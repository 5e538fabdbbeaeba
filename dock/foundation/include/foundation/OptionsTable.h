// The keys of "Tolvane.conf" as one table: section, key, type, field, default, the
// correction applied after loading and the range the settings pages offer. Defaults,
// reading and writing all walk this table, and the pages take their ranges from it.
#pragma once

#include <span>

#include "foundation/ZTDockOptions.h"

struct OptionKey {
    enum Type { Bool, Int, Text };
    enum Correction {
        None,
        ZeroBecomes,       // 0 becomes the correction number
        TwoOrLessBecomes,  // 2 or less becomes the correction number
        EmptyBecomes,      // an empty text becomes the correction text
        NeverRead,         // not read: the default after every load
    };

    const wchar_t* section;
    const wchar_t* key;
    Type type;
    bool ZTDockOptions::*boolField;
    int ZTDockOptions::*intField;
    CString ZTDockOptions::*textField;
    bool hasDefault;
    int defaultNumber;
    const wchar_t* defaultText;
    Correction correction;
    int correctionNumber;
    const wchar_t* correctionText;
    // The range that the settings pages offer.
    bool hasRange = false;
    int minimum = 0;
    int maximum = 0;
    // Whether a loaded value is held to that range, after the correction: only for sizes,
    // counts and places that would stall the dock, exhaust its memory or put it out of reach
    // (a hand-edited or damaged file). Any other value stays as the user wrote it, also in
    // the file the dock saves.
    bool held = false;
};

// The 58 keys in file order.
std::span<const OptionKey> OptionKeys();

// A range of whole numbers, both ends included.
struct OptionRange {
    int minimum;
    int maximum;
    int Hold(int value) const { return value < minimum ? minimum : value > maximum ? maximum : value; }
};

// The range the settings pages offer for a number of the options; {0, 0} for a field the
// table gives none.
OptionRange RangeOf(int ZTDockOptions::*field);
