// Tables of cases for the miniature tool's list splitting, numbers, hotkey and zone texts.
#include "Hotkey.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <climits>

using Items = std::vector<std::wstring>;

// Items are escaped, joined with colons, split and unescaped in that order. SplitList leaves the
// backslashes in its pieces, so unescaping has to come after the split and piece by piece; done
// before it, the colon inside "a:b" would count as a separator.
TEST(ListText, EscapedItemsReadBackExactly)
{
    const Items cases[] = {
        {L"a:b", L"c;d", L"e\\f"},
        {L"C:\\", L"D:\\Games"},      // a trailing backslash must not swallow the next item
        {L"ends with\\", L"next"},
        {L"\\\\server\\share:", L";"},
        {L"single"},
    };
    for (const Items& items : cases)
    {
        Items escaped;
        for (const std::wstring& item : items)
            escaped.push_back(EscapeListItem(item));
        Items read;
        for (const std::wstring& piece : SplitList(Join(escaped, L":"), L':', true, L'\\'))
            read.push_back(UnescapeListItem(piece));
        EXPECT_EQ(read, items) << Join(escaped, L":");
    }
}

TEST(ListText, SplitsAtEveryUnescapedSeparator)
{
    const struct
    {
        const wchar_t* text;
        bool skipEmpty;
        // 0 means no escape character: "a\:b:c" then gives three pieces, the first keeping its
        // backslash, while with a backslash here it gives two and the escaped colon stays inside
        // "a\:b".
        wchar_t escape;
        Items pieces;
    } cases[] = {
        {L":6", true, 0, {L"6"}},                   // a leading separator cuts too
        {L":x:y", false, L'\\', {L"", L"x", L"y"}}, // a leading empty item survives
        {L" a : b ", true, 0, {L"a", L"b"}},
        {L"a::b:", false, 0, {L"a", L"", L"b"}},    // a trailing empty piece never counts
        {L"a::b", true, 0, {L"a", L"b"}},
        {L"a\\:b:c", true, L'\\', {L"a\\:b", L"c"}},
        {L"a\\:b:c", true, 0, {L"a\\", L"b", L"c"}},
        {L"", false, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitList(c.text, L':', c.skipEmpty, c.escape), c.pieces) << c.text;
}

TEST(ListText, UnescapeDropsALoneTrailingBackslash)
{
    // The last backslash has no character after it to stand for, so nothing is left of it.
    EXPECT_EQ(UnescapeListItem(L"abc\\"), L"abc");
    EXPECT_EQ(UnescapeListItem(L"a\\\\b\\:"), L"a\\b:");
}

// ParseInt wants a whole number and reports failure, while ToInt also reads fractions and
// exponents, cuts towards zero and stops at the int limits. 4294967297 is 2^32 + 1: ParseInt wraps
// it to 1, ToInt gives INT_MAX.
TEST(Numbers, ParseAndConvert)
{
    const struct
    {
        const wchar_t* text;
        bool intOk;
        int intValue;
        int toInt;
    } cases[] = {
        {L"1.5e2", false, 0, 150},
        {L"-3", true, -3, -3},
        {L"12a", false, 0, 0},
        {L"+", true, 0, 0},
        {L"-", true, 0, 0},
        {L"", false, 0, 0},
        {L"4294967297", true, 1, INT_MAX},
        {L"12.9", false, 0, 12},
        {L"-12.9", false, 0, -12},
        {L"1e99", false, 0, INT_MAX},
        {L"-1e99", false, 0, INT_MIN},
        {L"1e99999999999", false, 0, INT_MAX},
    };
    for (const auto& c : cases)
    {
        // No row expects 99, so a failed parse has to write 0 and not leave the variable alone.
        int value = 99;
        EXPECT_EQ(ParseInt(c.text, value), c.intOk) << c.text;
        EXPECT_EQ(value, c.intValue) << c.text;
        EXPECT_EQ(ToInt(c.text), c.toInt) << c.text;
    }
    bool flag = false;
    EXPECT_TRUE(ParseBool(L"TRUE", flag));
    EXPECT_TRUE(flag);
    // The flag is still true from the call before, which shows that a failed parse sets it to
    // false.
    EXPECT_FALSE(ParseBool(L"yes", flag));
    EXPECT_FALSE(flag);
}

TEST(Text, FileNamesColoursAndFormat)
{
    std::wstring folder, base, extension;
    SplitFileName(L"C:\\Pictures\\Sunset.BMP", folder, base, extension);
    EXPECT_EQ(folder, L"C:/Pictures");
    EXPECT_EQ(base, L"Sunset");
    EXPECT_EQ(extension, L"bmp");
    // The three strings still hold the parts of the path above, so the missing folder and
    // extension must be emptied; the bars show which part is which.
    SplitFileName(L"plain", folder, base, extension);
    EXPECT_EQ(folder + L"|" + base + L"|" + extension, L"|plain|");

    int r = 1, g = 1, b = 1;
    EXPECT_TRUE(ParseRgb(L"32;144;255", r, g, b));
    EXPECT_EQ(RGB(r, g, b), RGB(32, 144, 255));
    // Two of the three numbers are readable, yet the colour of the call before must be cleared to
    // 0 and not half replaced.
    EXPECT_FALSE(ParseRgb(L"32;144", r, g, b));
    EXPECT_EQ(r + g + b, 0);

    EXPECT_EQ(JoinPath(L"", L"vistrel.cfg"), L"vistrel.cfg");
    EXPECT_EQ(JoinPath(L"c:\\x", L"vistrel.cfg"), L"c:\\x\\vistrel.cfg");
    // Long enough that a formatter with a small fixed buffer would cut the text.
    const std::wstring longText(5000, L'x');
    EXPECT_EQ(Format(L"%ls-%hs-%i", longText.c_str(), "n", 7), longText + L"-n-7");
    EXPECT_EQ(FormatNarrow("%s=%s\n", "k", "v"), "k=v\n");
    EXPECT_EQ(ToLowerNarrow("A\xC4z"), "a\xC4z"); // bytes above 0x7F pass through safely
}

TEST(HotkeyText, ReadsAndShows)
{
    const struct
    {
        const wchar_t* text;
        int key;
        // A sum of the Windows MOD_ values: 6 is Ctrl (2) plus Shift (4), 15 adds Alt (1) and Win
        // (8).
        int modifiers;
        const wchar_t* shown;
    } cases[] = {
        {L"65:6", 65, 6, L"Ctrl+Shift+A"},
        {L"36:1", 36, 1, L"Alt+Home"},
        {L"33:0", 33, 0, L"Page up"},
        {L"186:0", 186, 0, L"Key 186"},
        {L":6", 6, 0, L"Key 6"},
        {L"0:0", 0, 0, L"[None]"},
        {L"91:8", 91, 8, L"Win+["},
        {L"112:15", 112, 15, L"Ctrl+Shift+Alt+Win+F1"},
        {L"x:y", 0, 0, L"[None]"},
    };
    for (const auto& c : cases)
    {
        // Starting from 7 shows that parts which are missing or no numbers are overwritten with 0:
        // ":6" loses its empty first piece, so 6 becomes the key and the modifiers become 0.
        Hotkey hotkey{7, 7};
        hotkey.FromText(c.text);
        EXPECT_EQ(hotkey.m_key, c.key) << c.text;
        EXPECT_EQ(hotkey.m_modifiers, c.modifiers) << c.text;
        EXPECT_EQ(FormatHotkey(hotkey.m_modifiers, hotkey.m_key), c.shown) << c.text;
    }
    // Empty text keeps the hotkey as it was, unlike "x:y", which clears it.
    Hotkey unchanged{65, 6};
    unchanged.FromText(L"");
    EXPECT_EQ(unchanged.ToText(), L"65:6");
}

// Places in the table are fixed: F1 to F24 fill 0 to 23 (112 + 23 = 135), and the key -1 at 40, no
// real key code, follows the last name.
TEST(HotkeyText, KeyNameTableShape)
{
    EXPECT_STREQ(KeyNameTable[0].name, L"F1");
    EXPECT_EQ(KeyNameTable[23].key, 135);
    EXPECT_STREQ(KeyNameTable[24].name, L"Space");
    EXPECT_STREQ(KeyNameTable[39].name, L"Down");
    EXPECT_EQ(KeyNameTable[40].key, -1);
}

TEST(ZoneText, ParsesAndFormats)
{
    const struct
    {
        const wchar_t* text;
        // One bit for each corner: "upperleft:LowerRight" gives 4 + 2 = 6. Case does not matter,
        // and unknown or empty names add nothing.
        int corners;
        // A single name even when several bits are set: 6 is written as "lowerright", so the text
        // does not always read back to the same corners.
        const wchar_t* written;
    } cases[] = {
        {L"upperleft:LowerRight", 6, L"lowerright"},
        {L"lowerleft", 1, L"lowerleft"},
        {L"upperright:bogus", 8, L"upperright"},
        {L"", 0, L""},
        {L":upperleft", 4, L"upperleft"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ParseZoneCorners(c.text), c.corners) << c.text;
        EXPECT_EQ(FormatZoneCorners(c.corners), c.written) << c.text;
    }
}
