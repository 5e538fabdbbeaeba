// CString as the dock leans on it: searches, extraction, editing, trimming, case,
// formatting, direct buffer access and copy-on-write sharing across threads.
#include <gtest/gtest.h>

#include "kit/String.h"

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// Builds the copy from the stored length rather than up to the first zero, so embedded zeros and a
// wrong length both show up in comparisons.
std::wstring W(const CString& s)
{
    return std::wstring(s.GetString(), static_cast<size_t>(s.GetLength()));
}

TEST(CString, ConstructsFromWideNarrowCountedAndRepeated)
{
    EXPECT_EQ(L"", W(CString()));
    // The casts choose between the wide and the narrow constructor. A null pointer of either kind
    // gives an empty string.
    EXPECT_EQ(L"", W(CString(static_cast<const wchar_t*>(nullptr))));
    EXPECT_EQ(L"", W(CString(static_cast<const char*>(nullptr))));
    EXPECT_EQ(L"abc", W(CString(L"abc")));
    EXPECT_EQ(L"plain ascii", W(CString("plain ascii")));
    EXPECT_EQ(L"ab", W(CString(L"abcdef", 2)));
    EXPECT_EQ(L"", W(CString(L"abc", 0)));
    EXPECT_EQ(L"xxx", W(CString(L'x', 3)));
    EXPECT_EQ(L"", W(CString(L'x', 0)));
    // Counted text may hold zeros; the length says where it ends.
    CString withZero(L"a\0b", 3);
    EXPECT_EQ(3, withZero.GetLength());
    EXPECT_EQ(L'b', withZero[2]);
    EXPECT_TRUE(CString().IsEmpty());
    // The temporary string lives until the end of the full expression, so the pointer stays valid
    // for the call to wcscmp.
    EXPECT_EQ(0, wcscmp(L"", static_cast<const wchar_t*>(CString())));
}

TEST(CString, ComparesOrdinallyWithAndWithoutCase)
{
    struct Case
    {
        const wchar_t* left;
        const wchar_t* right;
        // Both results are signs only. "Zebra" against "apple" gives -1 exactly, since 'Z' (0x5A)
        // comes before 'a' (0x61), but 1 without case, since 'z' comes after 'a'.
        int exact;
        int noCase;
    };
    const Case cases[] = {
        {L"", L"", 0, 0},
        {L"", L"a", -1, -1},
        {L"abc", L"abc", 0, 0},
        {L"abc", L"ABC", 1, 0},
        {L"abc", L"abd", -1, -1},
        {L"abc", L"ab", 1, 1},
        {L"Zebra", L"apple", -1, 1},
        // Folding covers letters outside ASCII too.
        {L"\u00c4PFEL", L"\u00e4pfel", -1, 0},
        {L"\u0416\u0423\u041a", L"\u0436\u0443\u043a", -1, 0},
        // '_' lies between the upper and lower case letters: case-blind order uses lower case.
        {L"_", L"A", 1, -1},
    };
    for (const Case& c : cases) {
        CString left(c.left);
        // Reduces a result to -1, 0 or 1, so the table does not depend on how large a difference
        // the comparison returns.
        auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        EXPECT_EQ(c.exact, sign(left.Compare(c.right))) << left.GetString() << " vs " << c.right;
        EXPECT_EQ(c.noCase, sign(left.CompareNoCase(c.right))) << left.GetString() << " vs " << c.right;
        // The operators must agree with Compare, whether the other side is a string object or a
        // plain pointer, and also with the pointer on the left.
        EXPECT_EQ(c.exact == 0, left == c.right);
        EXPECT_EQ(c.exact == 0, left == CString(c.right));
        EXPECT_EQ(c.exact != 0, c.right != left);
        EXPECT_EQ(c.exact < 0, left < CString(c.right));
    }
    // Null is accepted and sorts before any text that is not empty.
    EXPECT_GT(CString(L"x").Compare(nullptr), 0);
}

// Keys are ordered by code unit, with case significant: 'B' (0x42), 'a' (0x61), 'b' (0x62). "B"
// and "b" are therefore separate keys.
TEST(CString, OrdersKeysInAMap)
{
    std::map<CString, int> map{{CString(L"b"), 2}, {CString(L"a"), 1}, {CString(L"B"), 0}};
    std::vector<std::wstring> keys;
    for (const auto& pair : map) {
        keys.push_back(W(pair.first));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"B", L"a", L"b"}), keys);
}

TEST(CString, FindsCharactersAndText)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* sought;
        int start;
        int found;
    };
    // Positions count UTF-16 units from the start of the text, not from the start of the search:
    // "bc" sought from 2 in "abcabc" is found at 4. Empty text is found at the start position
    // itself. A start that is negative or beyond the end finds nothing.
    const Case cases[] = {
        {L"", L"a", 0, -1},
        {L"", L"", 0, 0},
        {L"abcabc", L"bc", 0, 1},
        {L"abcabc", L"bc", 2, 4},
        {L"abcabc", L"bc", 5, -1},
        {L"abcabc", L"", 3, 3},
        {L"abcabc", L"x", 0, -1},
        {L"abc", L"c", 3, -1},
        {L"abc", L"a", -1, -1},
        {L"abc", L"a", 7, -1},
        {L"Stra\u00dfe \u6771\u4eac", L"\u4eac", 0, 8},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(c.found, text.Find(c.sought, c.start)) << c.text << " / " << c.sought;
        // A single character must give the same answer through the overload that takes a
        // character.
        if (wcslen(c.sought) == 1) {
            EXPECT_EQ(c.found, text.Find(c.sought[0], c.start)) << c.text << " / " << c.sought;
        }
    }
    EXPECT_EQ(-1, CString(L"abc").Find(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(9, CString(L"C:/dock/a.png").ReverseFind(L'.'));
    EXPECT_EQ(7, CString(L"C:/dock/a.png").ReverseFind(L'/'));
    EXPECT_EQ(-1, CString(L"").ReverseFind(L'/'));
    EXPECT_EQ(-1, CString(L"abc").ReverseFind(L'/'));
    // The earliest position in the text wins, whatever the order in the set: '/' at 1 comes before
    // the backslash at 3.
    EXPECT_EQ(1, CString(L"a/b\\c").FindOneOf(L"\\/"));
    EXPECT_EQ(-1, CString(L"abc").FindOneOf(L"xyz"));
}

TEST(CString, ExtractsClampedPieces)
{
    struct Case
    {
        const wchar_t* text;
        int first;
        int count;
        const wchar_t* mid;
        const wchar_t* left;
        const wchar_t* right;
    };
    // Mid(first, count), Left(count), Right(count).
    const Case cases[] = {
        {L"", 0, 0, L"", L"", L""},
        {L"", 2, 3, L"", L"", L""},
        {L"abcdef", 1, 3, L"bcd", L"abc", L"def"},
        {L"abcdef", 4, 10, L"ef", L"abcdef", L"abcdef"},
        {L"abcdef", -2, 2, L"ab", L"ab", L"ef"},
        {L"abcdef", 6, 1, L"", L"a", L"f"},
        {L"abcdef", 2, -1, L"", L"", L""},
        {L"\u00e9t\u00e9 \u6771\u4eac", 3, 2, L" \u6771", L"\u00e9t", L"\u6771\u4eac"},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(c.mid, W(text.Mid(c.first, c.count))) << c.text << " " << c.first << " " << c.count;
        EXPECT_EQ(c.left, W(text.Left(c.count))) << c.text << " " << c.count;
        EXPECT_EQ(c.right, W(text.Right(c.count))) << c.text << " " << c.count;
    }
    EXPECT_EQ(L"cdef", W(CString(L"abcdef").Mid(2)));
    EXPECT_EQ(L"", W(CString(L"abcdef").Mid(9)));
    // Both spans start at the first character and stop where the rule first breaks. The key
    // therefore keeps its trailing space, as only '=' ends it.
    EXPECT_EQ(L"123", W(CString(L"123abc").SpanIncluding(L"0123456789")));
    EXPECT_EQ(L"key ", W(CString(L"key = value").SpanExcluding(L"=")));
    EXPECT_EQ(L"", W(CString(L"").SpanExcluding(L"=")));
}

TEST(CString, TokenizesAndSignalsTheEnd)
{
    CString line(L"  -debug  -x ");
    std::vector<std::wstring> tokens;
    int at = 0;
    // The position is passed by reference and moves past each token; it turns to -1 when none is
    // left. The loop tests the position, not the token. Leading and repeated spaces are skipped,
    // so no empty tokens come out.
    for (CString token = line.Tokenize(L" ", at); at >= 0; token = line.Tokenize(L" ", at)) {
        tokens.push_back(W(token));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"-debug", L"-x"}), tokens);

    at = 0;
    EXPECT_TRUE(CString(L"").Tokenize(L" ", at).IsEmpty());
    EXPECT_EQ(-1, at);
    // The position has to be reset, since the call before left it at -1.
    at = 0;
    EXPECT_TRUE(CString(L"   ").Tokenize(L" ", at).IsEmpty());
    EXPECT_EQ(-1, at);
}

TEST(CString, ReplacesRemovesInsertsAndDeletes)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* oldText;
        const wchar_t* newText;
        int count;
        const wchar_t* result;
    };
    // Inserted text is not searched again: "aaa" with "a" replaced by "aa" ends at six characters
    // after 3 replacements. Matches do not overlap, so "aaaa" holds "aa" twice. Empty search text
    // matches nothing and leaves the string as it was.
    const Case cases[] = {
        {L"", L"a", L"b", 0, L""},
        {L"a\\b\\c", L"\\", L"/", 2, L"a/b/c"},
        {L"aaa", L"a", L"aa", 3, L"aaaaaa"},
        {L"aaaa", L"aa", L"b", 2, L"bb"},
        {L"abc", L"", L"x", 0, L"abc"},
        {L"abc", L"x", L"y", 0, L"abc"},
        {L"abcabc", L"bc", L"", 2, L"aa"},
        {L"%APPDATA%\\x", L"%APPDATA%", L"C:\\\u00dcser", 1, L"C:\\\u00dcser\\x"},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(c.count, text.Replace(c.oldText, c.newText)) << c.text;
        EXPECT_EQ(c.result, W(text)) << c.text;
    }

    CString path(L"C:\\a\\b");
    EXPECT_EQ(2, path.Replace(L'\\', L'/'));
    EXPECT_EQ(L"C:/a/b", W(path));
    EXPECT_EQ(0, path.Replace(L'\\', L'/'));

    CString spaced(L" a b ");
    EXPECT_EQ(3, spaced.Remove(L' '));
    EXPECT_EQ(L"ab", W(spaced));
    EXPECT_EQ(0, spaced.Remove(L'x'));

    // Insert returns the new length and clamps the position. From "ace", 'b' at 1 gives "abce"
    // (4), position 99 means the end (5), and -3 means the front (6).
    CString text(L"ace");
    EXPECT_EQ(4, text.Insert(1, L'b'));
    EXPECT_EQ(5, text.Insert(99, L"\u4eac"));
    EXPECT_EQ(6, text.Insert(-3, L"_"));
    EXPECT_EQ(L"_abce\u4eac", W(text));
    // Delete also returns the new length. A count past the end is cut, so deleting 10 from
    // position 3 leaves "bce"; position 7 lies outside and changes nothing; the last call takes
    // one character, leaving "be".
    EXPECT_EQ(4, text.Delete(0, 2));
    EXPECT_EQ(L"bce\u4eac", W(text));
    EXPECT_EQ(3, text.Delete(3, 10));
    EXPECT_EQ(3, text.Delete(7));
    EXPECT_EQ(2, text.Delete(1));
    EXPECT_EQ(L"be", W(text));
}

TEST(CString, Trims)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* both;
        const wchar_t* left;
        const wchar_t* right;
    };
    // Without an argument all white space counts, including the ideographic space U+3000. Spaces
    // inside the text stay.
    const Case cases[] = {
        {L"", L"", L"", L""},
        {L" \t\r\n\v\f", L"", L"", L""},
        {L"  a b  ", L"a b", L"a b  ", L"  a b"},
        {L"abc", L"abc", L"abc", L"abc"},
        {L"\u3000x\u3000", L"x", L"x\u3000", L"\u3000x"},
    };
    for (const Case& c : cases) {
        // Trimming edits the string in place, so each variant starts from a fresh temporary.
        EXPECT_EQ(c.both, W(CString(c.text).Trim())) << c.text;
        EXPECT_EQ(c.left, W(CString(c.text).TrimLeft())) << c.text;
        EXPECT_EQ(c.right, W(CString(c.text).TrimRight())) << c.text;
    }
    EXPECT_EQ(L"a/b", W(CString(L"//a/b/").Trim(L'/')));
    EXPECT_EQ(L"a/b/", W(CString(L"//a/b/").TrimLeft(L'/')));
    // The argument is a set, not a suffix: the semicolon and then the quote go, although the set
    // names them in the other order. The calls can be chained because each returns the string.
    EXPECT_EQ(L"value", W(CString(L"\"value\";").TrimRight(L"\";").TrimLeft(L"\"")));
    // An empty set trims nothing; it does not fall back to white space.
    EXPECT_EQ(L"x", W(CString(L"x").Trim(L"")));
}

TEST(CString, ChangesCaseForEveryScript)
{
    EXPECT_EQ(L"C:\\PROGRAM FILES\\\u00c4\u00d6\u00dc.EXE",
              W(CString(L"c:\\Program Files\\\u00e4\u00f6\u00fc.exe").MakeUpper()));
    EXPECT_EQ(L"\u0436\u0443\u043a abc", W(CString(L"\u0416\u0423\u041a ABC").MakeLower()));
    EXPECT_EQ(L"", W(CString().MakeUpper()));
    EXPECT_EQ(L"cba", W(CString(L"abc").MakeReverse()));
}

TEST(CString, FormatsWideAndNarrowArguments)
{
    CString text;
    // %ls and %hs state the width of the argument outright. %5.2f pads "3.14" to five places,
    // which accounts for the space before the 3.
    text.Format(L"%d|%ls|%hs|%5.2f|%lc|%%", -42, L"\u6771\u4eac", "narrow", 3.14159, L'\u00e9');
    EXPECT_EQ(L"-42|\u6771\u4eac|narrow| 3.14|\u00e9|%", W(text));

    text.AppendFormat(L"+%u", 7u);
    EXPECT_EQ(L"-42|\u6771\u4eac|narrow| 3.14|\u00e9|%+7", W(text));

    // Longer than any first guess at the size.
    std::wstring longText(5000, L'q');
    text.Format(L"<%ls>", longText.c_str());
    // 5000 letters and two brackets make 5002, so the closing bracket sits at index 5001.
    EXPECT_EQ(5002, text.GetLength());
    EXPECT_EQ(L'>', text[5001]);

    // The string itself as an argument.
    text = L"self";
    // The arguments point into the string's own buffer, so the result must be complete before that
    // buffer is overwritten or released.
    text.Format(L"%ls-%ls", text.GetString(), text.GetString());
    EXPECT_EQ(L"self-self", W(text));
    text.AppendFormat(L"+%ls", text.GetString());
    EXPECT_EQ(L"self-self+self-self", W(text));

    // An empty format clears the previous text.
    text.Format(L"");
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CString, ConcatenatesInEveryForm)
{
    CString a(L"a");
    EXPECT_EQ(L"ab", W(a + CString(L"b")));
    EXPECT_EQ(L"ab", W(a + L"b"));
    EXPECT_EQ(L"ba", W(L"b" + a));
    EXPECT_EQ(L"a\u4eac", W(a + L'\u4eac'));
    EXPECT_EQ(L"/a", W(L'/' + a));
    EXPECT_EQ(L"a", W(a + L""));
    EXPECT_EQ(L"", W(CString() + CString()));

    CString grown;
    // Each round adds three characters through two overloads, so the buffer has to grow many
    // times: 1000 * 3 = 3000.
    for (int i = 0; i < 1000; ++i) {
        grown += L'x';
        grown += L"yz";
    }
    EXPECT_EQ(3000, grown.GetLength());

    // Appending the string to itself, also when the buffer has to move.
    CString self(L"ab");
    // The first append turns "ab" into "abab". The second adds the text from index 1, "bab", which
    // gives "ababbab"; its source pointer lies inside the very buffer that may be replaced.
    self += self;
    self += self.GetString() + 1;
    EXPECT_EQ(L"ababbab", W(self));
}

TEST(CString, GivesAWritableBufferAndTakesTheLengthBack)
{
    CString text(L"abc");
    CString shared(text);
    // Asking for a writable buffer must first separate this string from the copy that shares it.
    // The argument is the room needed, not the new length.
    wchar_t* buffer = text.GetBuffer(10);
    wcscpy(buffer, L"\u00e9crit");
    // Without an argument, the length is taken from the terminating zero that wcscpy wrote.
    text.ReleaseBuffer();
    EXPECT_EQ(L"\u00e9crit", W(text));
    EXPECT_EQ(L"abc", W(shared)) << "writing through the buffer must not touch a copy";

    DWORD length = GetWindowsDirectoryW(text.GetBuffer(MAX_PATH), MAX_PATH);
    // The system call returns the length without the terminator, which is just what ReleaseBuffer
    // expects here.
    text.ReleaseBuffer(static_cast<int>(length));
    EXPECT_EQ(static_cast<int>(length), text.GetLength());
    EXPECT_EQ(static_cast<size_t>(length), wcslen(text));

    wchar_t* fixed = text.GetBufferSetLength(3);
    fixed[0] = L'x';
    // An explicit length counts, whatever the other places hold: of the three reserved characters
    // only the first remains.
    text.ReleaseBuffer(1);
    EXPECT_EQ(L"x", W(text));

    CString empty;
    // An empty string must also provide a place of its own for the terminator to be written.
    empty.GetBuffer()[0] = 0;
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, ChangesOnlyTheCopyThatIsWritten)
{
    CString original(L"shared text");
    CString copy(original);
    // GetString returns pointers, so this compares addresses, not text.
    EXPECT_EQ(original.GetString(), copy.GetString()) << "copies share one buffer";

    copy.SetAt(0, L'S');
    copy.MakeUpper();
    // Shares the buffer again until the first change. Replace makes "shared words" and Trim takes
    // an 's' from each end, leaving "hared word", while the original keeps its text.
    CString third = original;
    third.Replace(L"text", L"words");
    third.Trim(L's');
    EXPECT_EQ(L"shared text", W(original));
    EXPECT_EQ(L"SHARED TEXT", W(copy));
    EXPECT_EQ(L"hared word", W(third));

    CString moved(std::move(copy));
    EXPECT_EQ(L"SHARED TEXT", W(moved));
    // The moved-from string stays usable and reads as empty.
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(CString, SharesSafelyBetweenReadingThreads)
{
    CString original(L"C:/Program Files/Tolvane/\u6771\u4eac/itemlist.conf");
    const std::wstring expected = W(original);
    // The address is kept so that the threads can check that a copy shares the buffer instead of
    // duplicating it.
    const wchar_t* buffer = original.GetString();
    std::atomic<int> mismatches{0};

    // Both threads only read the original; all changes go to strings local to the loop. Captures
    // are by reference, so the threads must be joined before the test's locals go away.
    auto worker = [&](wchar_t mark) {
        for (int i = 0; i < 20000; ++i) {
            CString copy(original);
            CString second = copy;
            if (copy.GetString() != buffer || W(second) != expected) {
                ++mismatches;
            }
            // Writing to the second string must give it a buffer of its own. The first copy is
            // checked afterwards, since a faulty separation would show the mark there.
            second.SetAt(0, mark);
            second += L'!';
            if (second[0] != mark || W(copy) != expected) {
                ++mismatches;
            }
        }
    };
    std::thread first(worker, L'1');
    std::thread second(worker, L'2');
    // Joining comes first: the counter is final only after both threads have ended, and only then
    // is the original the single holder of its buffer.
    first.join();
    second.join();

    EXPECT_EQ(0, mismatches.load());
    EXPECT_EQ(expected, W(original));
    // With every copy gone the buffer is the original's alone again: writing needs no copy.
    CString sole(std::move(original));
    EXPECT_EQ(buffer, sole.GetBuffer()) << "a leaked share count would force a copy here";
    sole.ReleaseBuffer();
}

TEST(CString, AllocatesASystemString)
{
    // The system string is a separate allocation that outlives the temporary it was made from. The
    // caller owns it and must release it with SysFreeString.
    BSTR text = CString(L"b\u00e9").AllocSysString();
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(2u, SysStringLen(text));
    EXPECT_EQ(0, wcscmp(L"b\u00e9", text));
    SysFreeString(text);
}

} // namespace
