// CString's shared buffers: a header with an atomic share count, the length and the
// capacity, followed by the characters and a terminating zero. Every string that holds
// no text points at one static empty buffer that is never freed.
#include "kit/String.h"

#include "kit/Module.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>
#include <stdexcept>

namespace {

// Implements a copy-on-write string: copies share one counted buffer, and an edit either calls
// MakeUnique before writing in place or builds a second string and moves it in. SetLength then
// records the length and puts back the terminator. Callers that write through GetBuffer must
// finish with ReleaseBuffer, since the stored length does not follow their writes. EmptyBlock is
// cast to CString::Data, so its fields must keep the same order and layout as that header. Its
// count is never changed, and its characters must never be written.
struct EmptyBlock
{
    CString::Data* header() noexcept { return reinterpret_cast<CString::Data*>(this); }
    std::atomic<long> refs{1};
    int length = 0;
    int capacity = 0;
    wchar_t zero[2] = {0, 0};
};

// Constant initialization makes this ready before any dynamic initializer runs, so global strings
// can be constructed in any order.
constinit EmptyBlock g_empty;

// Counted in characters, and low enough that the bytes of the text plus 64 more still fit in an
// int.
constexpr int kMaxLength = (INT_MAX - 64) / static_cast<int>(sizeof(wchar_t));

int SafeLength(const wchar_t* text) noexcept
{
    return text ? static_cast<int>(wcslen(text)) : 0;
}

// Grows by half again so that repeated appends stay linear.
int GrownCapacity(int current, int needed)
{
    if (needed > kMaxLength) {
        throw std::length_error("CString too long");
    }
    // Worked out in long long because one and a half times a large capacity would overflow int.
    // From capacity 10, a need of 11 gives 15 and a need of 40 gives 40; from 4, a need of 5 gives
    // 6, which the floor raises to 8.
    long long grown = static_cast<long long>(current) + current / 2;
    if (grown < needed) {
        grown = needed;
    }
    if (grown > kMaxLength) {
        grown = kMaxLength;
    }
    return static_cast<int>(grown < 8 ? 8 : grown);
}

wchar_t FoldCase(wchar_t ch) noexcept
{
    // ASCII is folded by arithmetic, which spares a system call for the common letters.
    if (ch < 0x80) {
        return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch + (L'a' - L'A')) : ch;
    }
    // CharLowerW treats a pointer below 0x10000 as one character.
    return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
        CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(ch)))));
}

// Orders by code unit value, not by the rules of a language, and stops at the first zero in either
// text. A null right side counts as empty text. When one text is a prefix of the other, the
// shorter is less, because its terminator is below every other character.
int CompareOrdinal(const wchar_t* left, const wchar_t* right, bool ignoreCase) noexcept
{
    if (!right) {
        right = L"";
    }
    for (;; ++left, ++right) {
        wchar_t a = ignoreCase ? FoldCase(*left) : *left;
        wchar_t b = ignoreCase ? FoldCase(*right) : *right;
        if (a != b) {
            return a < b ? -1 : 1;
        }
        if (a == 0) {
            return 0;
        }
    }
}

bool IsWhite(wchar_t ch, const void*) noexcept { return iswspace(ch) != 0; }
bool IsChar(wchar_t ch, const void* arg) noexcept { return ch == *static_cast<const wchar_t*>(arg); }
bool IsOneOf(wchar_t ch, const void* arg) noexcept
{
    const wchar_t* set = static_cast<const wchar_t*>(arg);
    // The zero test is needed because wcschr also finds the set's own terminator.
    return set && ch != 0 && wcschr(set, ch) != nullptr;
}

} // namespace

// ---- storage ------------------------------------------------------------------------

namespace {

CString::Data* AllocateData(int capacity)
{
    // The extra character is the terminator, so capacity counts text only.
    size_t bytes = sizeof(CString::Data) + (static_cast<size_t>(capacity) + 1) * sizeof(wchar_t);
    void* memory = malloc(bytes);
    if (!memory) {
        throw std::bad_alloc();
    }
    CString::Data* data = static_cast<CString::Data*>(memory);
    // malloc gives raw memory, so the atomic has to be constructed in place; ReleaseData destroys
    // it before freeing. The new block starts with one owner.
    new (&data->refs) std::atomic<long>(1);
    data->length = 0;
    data->capacity = capacity;
    data->Chars()[0] = 0;
    return data;
}

void ReleaseData(CString::Data* data) noexcept
{
    if (data == g_empty.header()) {
        return;
    }
    // fetch_sub returns the count before the decrement, so 1 means this was the last owner. The
    // acquire and release ordering makes the other owners' uses of the buffer happen before the
    // free.
    if (data->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        data->refs.~atomic();
        free(data);
    }
}

CString::Data* ShareData(CString::Data* data) noexcept
{
    if (data != g_empty.header()) {
        // Relaxed is enough: the caller already holds a share, so the block cannot vanish during
        // the increment.
        data->refs.fetch_add(1, std::memory_order_relaxed);
    }
    return data;
}

} // namespace

// Only repoints the string. It neither releases the old buffer nor adds a share, so callers must
// have settled both.
void CString::Attach(Data* data) noexcept
{
    m_chars = data->Chars();
}

// Makes this string the only owner of a buffer with room for minCapacity characters.
void CString::MakeUnique(int minCapacity)
{
    Data* old = Header();
    // The static empty buffer never counts as unique, even with its count at 1, so asking to write
    // to an empty string always allocates. The acquire load pairs with the release in ReleaseData,
    // so former sharers have finished with the buffer before it is written.
    bool unique = old != g_empty.header() && old->refs.load(std::memory_order_acquire) == 1;
    if (unique && old->capacity >= minCapacity) {
        return;
    }
    // A shared buffer is copied at the size asked for; an own buffer grows geometrically.
    int capacity = unique ? GrownCapacity(old->capacity, minCapacity)
                          : (minCapacity > old->length ? minCapacity : old->length);
    // Allocation comes before any change, so if it throws the string still holds its old text.
    Data* fresh = AllocateData(capacity);
    // The added character carries the terminator across.
    wmemcpy(fresh->Chars(), old->Chars(), static_cast<size_t>(old->length) + 1);
    fresh->length = old->length;
    Attach(fresh);
    // Released last, because the copy above reads from it.
    ReleaseData(old);
}

// Writes straight into the buffer, so the caller must have made it unique with a capacity of at
// least length. Characters between the old and new end are not filled in.
void CString::SetLength(int length)
{
    Data* data = Header();
    data->length = length;
    data->Chars()[length] = 0;
}

// ---- construction -------------------------------------------------------------------

CString::CString() noexcept : m_chars(g_empty.header()->Chars()) {}

CString::CString(const CString& other) noexcept : m_chars(ShareData(other.Header())->Chars()) {}

CString::CString(CString&& other) noexcept : m_chars(other.m_chars)
{
    // The source falls back to the empty buffer and stays usable; the share moves over without
    // touching the count.
    other.m_chars = g_empty.header()->Chars();
}

CString::CString(const wchar_t* text) : CString()
{
    SetString(text, SafeLength(text));
}

// Takes exactly length characters, zeros included, so text must have that many readable. Null text
// gives an empty string whatever the length.
CString::CString(const wchar_t* text, int length) : CString()
{
    SetString(text, text ? length : 0);
}

CString::CString(const char* text) : CString()
{
    *this = text;
}

CString::CString(wchar_t ch, int repeat) : CString()
{
    if (repeat > 0) {
        wchar_t* buffer = GetBufferSetLength(repeat);
        wmemset(buffer, ch, static_cast<size_t>(repeat));
        ReleaseBuffer(repeat);
    }
}

CString::~CString()
{
    ReleaseData(Header());
}

CString& CString::operator=(const CString& other) noexcept
{
    // The new share is taken before the old one is dropped; in a self-assignment the reverse order
    // could free the buffer being assigned.
    Data* shared = ShareData(other.Header());
    ReleaseData(Header());
    Attach(shared);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    // Without this test a self-move would release the buffer and then keep pointing at it.
    if (this != &other) {
        ReleaseData(Header());
        m_chars = other.m_chars;
        other.m_chars = g_empty.header()->Chars();
    }
    return *this;
}

CString& CString::operator=(const wchar_t* text)
{
    SetString(text, SafeLength(text));
    return *this;
}

CString& CString::operator=(const char* text)
{
    int bytes = text ? static_cast<int>(strlen(text)) : 0;
    if (bytes == 0) {
        Empty();
        return *this;
    }
    // The first call only measures. The byte count is passed explicitly, so no terminator is
    // converted or counted; one byte need not become one character in a multibyte code page.
    int length = MultiByteToWideChar(CP_ACP, 0, text, bytes, nullptr, 0);
    CString converted;
    wchar_t* buffer = converted.GetBufferSetLength(length);
    MultiByteToWideChar(CP_ACP, 0, text, bytes, buffer, length);
    converted.ReleaseBuffer(length);
    return *this = converted;
}

CString& CString::operator=(wchar_t ch)
{
    SetString(&ch, 1);
    return *this;
}

void CString::Empty()
{
    ReleaseData(Header());
    Attach(g_empty.header());
}

void CString::SetString(const wchar_t* text, int length)
{
    if (!text || length <= 0) {
        Empty();
        return;
    }
    // The text may lie inside this string's own buffer, so copy it before releasing.
    CString fresh;
    // A new string holds the empty buffer, so this allocates exactly length characters with no
    // spare room.
    fresh.MakeUnique(length);
    wmemcpy(fresh.m_chars, text, static_cast<size_t>(length));
    fresh.SetLength(length);
    *this = std::move(fresh);
}

wchar_t CString::GetAt(int index) const
{
    // An index equal to the length is allowed and reads the terminator; SetAt refuses it, because
    // overwriting the terminator would leave the text unended.
    if (index < 0 || index > GetLength()) {
        throw std::out_of_range("CString index");
    }
    return m_chars[index];
}

void CString::SetAt(int index, wchar_t ch)
{
    if (index < 0 || index >= GetLength()) {
        throw std::out_of_range("CString index");
    }
    // Other strings sharing the buffer must not see the change.
    MakeUnique(GetLength());
    m_chars[index] = ch;
}

// ---- comparison ---------------------------------------------------------------------

int CString::Compare(const wchar_t* text) const noexcept
{
    return CompareOrdinal(m_chars, text, false);
}

int CString::CompareNoCase(const wchar_t* text) const noexcept
{
    return CompareOrdinal(m_chars, text, true);
}

bool operator==(const CString& left, const CString& right) noexcept
{
    // Unequal lengths settle it without reading the text, and zeros inside the text are compared
    // like other characters.
    return left.GetLength() == right.GetLength() &&
           wmemcmp(left.GetString(), right.GetString(), static_cast<size_t>(left.GetLength())) == 0;
}

bool operator==(const CString& left, const wchar_t* right) noexcept
{
    return left.Compare(right) == 0;
}

std::strong_ordering operator<=>(const CString& left, const CString& right) noexcept
{
    return left.Compare(right) <=> 0;
}

std::strong_ordering operator<=>(const CString& left, const wchar_t* right) noexcept
{
    return left.Compare(right) <=> 0;
}

// ---- concatenation ------------------------------------------------------------------

void CString::Append(const wchar_t* text, int length)
{
    if (!text || length <= 0) {
        return;
    }
    int old = GetLength();
    // Written as a subtraction because old + length could overflow int.
    if (length > kMaxLength - old) {
        throw std::length_error("CString too long");
    }
    // The text may be a piece of this string, whose buffer may move.
    const Data* before = Header();
    bool inside = text >= m_chars && text < m_chars + before->capacity;
    ptrdiff_t offset = text - m_chars;
    CString keep;
    if (inside) {
        // Holding a second share keeps the old block alive and forces MakeUnique to copy, after
        // which the same offset is valid in the new buffer. Appending "ab" to itself: offset 0, a
        // new buffer of 4, then its first two characters are copied to position 2, giving "abab".
        keep = *this;
    }
    MakeUnique(old + length);
    if (inside) {
        text = m_chars + offset;
    }
    wmemmove(m_chars + old, text, static_cast<size_t>(length));
    SetLength(old + length);
}

CString& CString::operator+=(const CString& text)
{
    Append(text.GetString(), text.GetLength());
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    Append(text, SafeLength(text));
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    Append(&ch, 1);
    return *this;
}

CString operator+(const CString& left, const CString& right)
{
    // The copy only shares left's buffer; the append then moves result to its own buffer, so left
    // is untouched. If right is empty, the result goes on sharing.
    CString result(left);
    result += right;
    return result;
}

CString operator+(const CString& left, const wchar_t* right)
{
    CString result(left);
    result += right;
    return result;
}

CString operator+(const wchar_t* left, const CString& right)
{
    CString result(left);
    result += right;
    return result;
}

CString operator+(const CString& left, wchar_t right)
{
    CString result(left);
    result += right;
    return result;
}

CString operator+(wchar_t left, const CString& right)
{
    CString result(left);
    result += right;
    return result;
}

// ---- searching ----------------------------------------------------------------------

int CString::Find(wchar_t ch, int start) const noexcept
{
    if (start < 0 || start >= GetLength()) {
        return -1;
    }
    const wchar_t* found = wmemchr(m_chars + start, ch, static_cast<size_t>(GetLength() - start));
    return found ? static_cast<int>(found - m_chars) : -1;
}

int CString::Find(const wchar_t* text, int start) const noexcept
{
    // Unlike the single character search, a start equal to the length is accepted, so empty text
    // can be found at the very end.
    if (!text || start < 0 || start > GetLength()) {
        return -1;
    }
    if (!*text) {
        // Empty text is found where the search starts (the runtime's wcsstr differs on this).
        return start;
    }
    const wchar_t* found = wcsstr(m_chars + start, text);
    return found ? static_cast<int>(found - m_chars) : -1;
}

int CString::FindOneOf(const wchar_t* chars) const noexcept
{
    if (!chars) {
        return -1;
    }
    // wcscspn stops at the terminator when nothing matches, so a zero at that position means not
    // found.
    size_t at = wcscspn(m_chars, chars);
    return m_chars[at] ? static_cast<int>(at) : -1;
}

int CString::ReverseFind(wchar_t ch) const noexcept
{
    for (int i = GetLength() - 1; i >= 0; --i) {
        if (m_chars[i] == ch) {
            return i;
        }
    }
    return -1;
}

// ---- extraction ---------------------------------------------------------------------

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

// Clamps instead of failing: a negative first becomes 0 with count unchanged, and a negative count
// or a first at or past the end gives an empty string. For "abcdef", Mid(4, 10) cuts count to 2
// and returns "ef".
CString CString::Mid(int first, int count) const
{
    int length = GetLength();
    if (first < 0) {
        first = 0;
    }
    if (count < 0 || first >= length) {
        return CString();
    }
    // Comparing with the remainder avoids first + count, which could overflow.
    if (count > length - first) {
        count = length - first;
    }
    if (first == 0 && count == length) {
        // The whole text is returned as a share, without copying characters.
        return *this;
    }
    return CString(m_chars + first, count);
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    if (count < 0) {
        return CString();
    }
    int length = GetLength();
    // Right(2) of "abcdef" becomes Mid(4, 2), "ef".
    return count >= length ? *this : Mid(length - count, count);
}

CString CString::SpanIncluding(const wchar_t* chars) const
{
    return Left(chars ? static_cast<int>(wcsspn(m_chars, chars)) : 0);
}

CString CString::SpanExcluding(const wchar_t* chars) const
{
    return chars ? Left(static_cast<int>(wcscspn(m_chars, chars))) : *this;
}

// Start carries the position between calls and becomes -1 when no token is left; test that, not
// the text, to end a loop. Runs of delimiters are skipped, so empty tokens are not returned. For
// "a,,b" split at ",", the first call returns "a" and sets start to 2, the second returns "b" and
// sets it to 4, and the third sets -1.
CString CString::Tokenize(const wchar_t* delimiters, int& start) const
{
    int length = GetLength();
    if (start >= 0 && start < length) {
        if (!delimiters || !*delimiters) {
            CString rest = Mid(start);
            // Without delimiters the rest is one token; start at the length makes the next call
            // report the end.
            start = length;
            return rest;
        }
        int first = start + static_cast<int>(wcsspn(m_chars + start, delimiters));
        if (first < length) {
            int end = first + static_cast<int>(wcscspn(m_chars + first, delimiters));
            // Steps over the delimiter that ended the token, but not beyond the terminator.
            start = end < length ? end + 1 : end;
            return Mid(first, end - first);
        }
    }
    start = -1;
    return CString();
}

// ---- editing ------------------------------------------------------------------------

int CString::Replace(wchar_t oldCh, wchar_t newCh)
{
    // Searching first means a string without the character keeps sharing its buffer.
    if (oldCh == newCh || Find(oldCh) < 0) {
        return 0;
    }
    MakeUnique(GetLength());
    int count = 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_chars[i] == oldCh) {
            m_chars[i] = newCh;
            ++count;
        }
    }
    return count;
}

// Matches are taken left to right without overlap, and inserted text is never searched again, so a
// replacement containing oldText cannot loop. In "aaa", replacing "aa" by "b" gives "ba" and
// returns 1. A null or empty newText deletes the matches.
int CString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    int oldLength = SafeLength(oldText);
    if (oldLength == 0) {
        return 0;
    }
    int newLength = SafeLength(newText);
    CString result;
    int count = 0;
    int from = 0;
    for (int at = Find(oldText); at >= 0; at = Find(oldText, from)) {
        result.Append(m_chars + from, at - from);
        result.Append(newText, newLength);
        from = at + oldLength;
        ++count;
    }
    if (count > 0) {
        // Adds the tail after the last match.
        result.Append(m_chars + from, GetLength() - from);
        *this = std::move(result);
    }
    return count;
}

int CString::Remove(wchar_t ch)
{
    if (Find(ch) < 0) {
        return 0;
    }
    MakeUnique(GetLength());
    // Compacts in place: kept never passes i, so no unread character is overwritten. Removing 'a'
    // from "banana" leaves "bnn" and returns 3.
    int kept = 0;
    int length = GetLength();
    for (int i = 0; i < length; ++i) {
        if (m_chars[i] != ch) {
            m_chars[kept++] = m_chars[i];
        }
    }
    SetLength(kept);
    return length - kept;
}

int CString::Insert(int index, wchar_t ch)
{
    wchar_t text[2] = {ch, 0};
    return Insert(index, text);
}

int CString::Insert(int index, const wchar_t* text)
{
    int length = GetLength();
    if (index < 0) {
        index = 0;
    }
    if (index > length) {
        index = length;
    }
    int added = SafeLength(text);
    if (added > 0) {
        // Built apart from this string, so text may point into its buffer. The index was clamped
        // above, so a large one appends and a negative one inserts in front.
        CString result(m_chars, index);
        result.Append(text, added);
        result.Append(m_chars + index, length - index);
        *this = std::move(result);
    }
    return GetLength();
}

int CString::Delete(int index, int count)
{
    int length = GetLength();
    if (index < 0) {
        index = 0;
    }
    // Also covers an index past the end: with length 5 and index 7 count drops to -2 or less, and
    // nothing is deleted.
    if (count > length - index) {
        count = length - index;
    }
    if (count > 0) {
        MakeUnique(length);
        // The ranges can overlap, so this has to be a move and not a copy.
        wmemmove(m_chars + index, m_chars + index + count, static_cast<size_t>(length - index - count));
        SetLength(length - count);
    }
    return GetLength();
}

// Counts the characters at one end that pass the test, without changing anything; a text made only
// of such characters gives its full length.
int CString::TrimCount(bool left, bool (*test)(wchar_t, const void*), const void* arg) const noexcept
{
    int length = GetLength();
    int count = 0;
    if (left) {
        while (count < length && test(m_chars[count], arg)) {
            ++count;
        }
    } else {
        while (count < length && test(m_chars[length - 1 - count], arg)) {
            ++count;
        }
    }
    return count;
}

CString& CString::TrimBy(bool left, bool right, bool (*test)(wchar_t, const void*), const void* arg)
{
    // Trimming the right end first leaves fewer characters for the left trim to move. "  ab "
    // loses 1 on the right, then 2 on the left. If all characters match, the string is already
    // empty when the left side is counted.
    if (right) {
        int count = TrimCount(false, test, arg);
        if (count > 0) {
            MakeUnique(GetLength());
            SetLength(GetLength() - count);
        }
    }
    if (left) {
        // A count of 0 makes Delete do nothing, so an untrimmed string keeps its shared buffer.
        Delete(0, TrimCount(true, test, arg));
    }
    return *this;
}

CString& CString::Trim() { return TrimBy(true, true, IsWhite, nullptr); }
// The address of the parameter is valid because TrimBy uses it only during this call.
CString& CString::Trim(wchar_t ch) { return TrimBy(true, true, IsChar, &ch); }
CString& CString::Trim(const wchar_t* chars) { return TrimBy(true, true, IsOneOf, chars); }
CString& CString::TrimLeft() { return TrimBy(true, false, IsWhite, nullptr); }
CString& CString::TrimLeft(wchar_t ch) { return TrimBy(true, false, IsChar, &ch); }
CString& CString::TrimLeft(const wchar_t* chars) { return TrimBy(true, false, IsOneOf, chars); }
CString& CString::TrimRight() { return TrimBy(false, true, IsWhite, nullptr); }
CString& CString::TrimRight(wchar_t ch) { return TrimBy(false, true, IsChar, &ch); }
CString& CString::TrimRight(const wchar_t* chars) { return TrimBy(false, true, IsOneOf, chars); }

CString& CString::MakeUpper()
{
    if (!IsEmpty()) {
        MakeUnique(GetLength());
        CharUpperBuffW(m_chars, static_cast<DWORD>(GetLength()));
    }
    return *this;
}

CString& CString::MakeLower()
{
    if (!IsEmpty()) {
        MakeUnique(GetLength());
        CharLowerBuffW(m_chars, static_cast<DWORD>(GetLength()));
    }
    return *this;
}

CString& CString::MakeReverse()
{
    if (!IsEmpty()) {
        MakeUnique(GetLength());
        for (int i = 0, j = GetLength() - 1; i < j; ++i, --j) {
            wchar_t ch = m_chars[i];
            m_chars[i] = m_chars[j];
            m_chars[j] = ch;
        }
    }
    return *this;
}

// ---- formatting ---------------------------------------------------------------------

void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const wchar_t* format, va_list args)
{
    if (!format) {
        Empty();
        return;
    }
    // Formats into a fresh string: the arguments may point into this one.
    // A format error (not a short buffer) also answers -1, so the growth is bounded.
    constexpr int kLargestFormat = 16 * 1024 * 1024;
    CString result;
    int room = 256;
    for (;;) {
        wchar_t* buffer = result.GetBuffer(room);
        va_list copy;
        // Each attempt consumes its argument list, so every pass needs a new copy of args.
        va_copy(copy, args);
        // GetBuffer(room) guarantees room characters plus the terminator, hence the 1 added to the
        // size.
        int written = vswprintf(buffer, static_cast<size_t>(room) + 1, format, copy);
        va_end(copy);
        if (written >= 0 && written <= room) {
            result.ReleaseBuffer(written);
            break;
        }
        // Doubling from 256 reaches this limit exactly, after 16 steps. Failure there gives an
        // empty string, not an exception.
        if (room >= kLargestFormat) {
            result.Empty();
            break;
        }
        // A reported length above room is used directly as the next size; after -1 the needed size
        // is unknown, so room doubles.
        room = written > room ? written : room * 2;
    }
    *this = std::move(result);
}

void CString::AppendFormat(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::AppendFormatV(const wchar_t* format, va_list args)
{
    CString piece;
    // The piece is complete before this string changes, so arguments may point into it.
    piece.FormatV(format, args);
    *this += piece;
}

// ---- direct buffer access -----------------------------------------------------------

wchar_t* CString::GetBuffer()
{
    return GetBuffer(0);
}

// Returns a buffer owned by this string alone, with room for at least minLength characters and the
// current text kept. The pointer goes stale once the string reallocates or is assigned.
wchar_t* CString::GetBuffer(int minLength)
{
    if (minLength < GetLength()) {
        minLength = GetLength();
    }
    if (minLength == 0) {
        // Even an empty buffer must be writable (one terminator).
        minLength = 1;
    }
    MakeUnique(minLength);
    return m_chars;
}

wchar_t* CString::GetBufferSetLength(int length)
{
    if (length < 0) {
        length = 0;
    }
    wchar_t* buffer = GetBuffer(length);
    // The length is set before the caller writes, so any characters not filled in hold unspecified
    // values.
    SetLength(length);
    return buffer;
}

void CString::ReleaseBuffer(int newLength)
{
    Data* data = Header();
    // The static buffer is shared by all empty strings, so not even a terminator may be written to
    // it.
    if (data == g_empty.header()) {
        return;
    }
    if (newLength < 0) {
        // A negative length means measure up to the first zero; the search is bounded by the
        // capacity in case the caller wrote no terminator.
        newLength = static_cast<int>(wcsnlen(m_chars, static_cast<size_t>(data->capacity)));
    }
    if (newLength > data->capacity) {
        newLength = data->capacity;
    }
    SetLength(newLength);
}

void CString::Preallocate(int length)
{
    // Reserves room and leaves the length alone. A smaller request does nothing, not even unshare
    // the buffer.
    if (length > GetLength()) {
        MakeUnique(length);
    }
}

// ---- resources and conversions ------------------------------------------------------

BOOL CString::LoadString(UINT id)
{
    return LoadString(kit::GetModule().GetResourceInstance(), id);
}

BOOL CString::LoadString(HINSTANCE instance, UINT id)
{
    // Strings live in blocks of 16 counted strings; reading the block directly avoids
    // guessing a buffer size.
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW((id >> 4) + 1), MAKEINTRESOURCEW(6));
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const WORD* entry = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    if (!entry) {
        return FALSE;
    }
    // SizeofResource answers in bytes, while the entries are walked in WORDs.
    const WORD* end = entry + SizeofResource(instance, found) / sizeof(WORD);
    // Each entry is a length WORD followed by that many characters, so the walk hops from length
    // to length. Id 35 lies in block 3, after skipping 3 entries.
    for (UINT skip = id & 15; skip > 0 && entry < end; --skip) {
        entry += 1 + *entry;
    }
    // An absent string is stored with length 0 and reported as FALSE; an entry that would run past
    // the block is refused too. In each failure the old text stays.
    if (entry >= end || *entry == 0 || entry + 1 + *entry > end) {
        return FALSE;
    }
    // The stored text has no terminator, so its length must be passed on.
    SetString(reinterpret_cast<const wchar_t*>(entry + 1), *entry);
    return TRUE;
}

BSTR CString::AllocSysString() const
{
    // The result is an independent copy that the caller must free with SysFreeString. Passing the
    // length keeps zeros inside the text.
    BSTR result = SysAllocStringLen(m_chars, static_cast<UINT>(GetLength()));
    if (!result) {
        throw std::bad_alloc();
    }
    return result;
}
