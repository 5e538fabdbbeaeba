// The keys of "Tolvane.conf" as one table: section, key, type, field, default and the
// correction applied after loading. Defaults, reading and writing all walk this table.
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
    // The range that the settings pages offer, applied after the correction: a damaged or
    // hand-edited file cannot ask for sizes or counts the dock was never meant to handle.
    bool hasRange = false;
    int minimum = 0;
    int maximum = 0;
};

// The 58 keys in file order.
std::span<const OptionKey> OptionKeys();
