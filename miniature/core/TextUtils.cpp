// Text, list and number functions of the miniature tool.
#include "TextUtils.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cwctype>

namespace
{

// Only these four characters count as blank. A negative char arrives here as a huge unsigned value
// and matches none, so the bytes of multi-byte UTF-8 characters are never trimmed.
bool IsBlank(unsigned ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

template <typename String>
String TrimAny(const String& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(static_cast<unsigned>(text[begin])))
        ++begin;
    // Stops at begin, so text made only of blanks gives an empty result.
    while (end > begin && IsBlank(static_cast<unsigned>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// ASCII digits only, because the parsers subtract L'0' to get a digit's value.
bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

} // namespace

std::wstring ToLower(const std::wstring& text)
{
    std::wstring result(text);
    for (wchar_t& ch : result)
        ch = static_cast<wchar_t>(std::towlower(ch));
    return result;
}

std::string ToLowerNarrow(const std::string& text)
{
    std::string result(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
    for (char& ch : result)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return result;
}

std::wstring Trim(const std::wstring& text)
{
    return TrimAny(text);
}

std::string TrimNarrow(const std::string& text)
{
    return TrimAny(text);
}

std::wstring ToForwardSlashes(const std::wstring& text)
{
    std::wstring result(text);
    for (wchar_t& ch : result)
        if (ch == L'\\')
            ch = L'/';
    return result;
}

// Puts a backslash before each colon, semicolon and backslash, so that a:b becomes a\:b and a
// SplitList call with backslash as its escape does not cut inside the item. UnescapeListItem
// reverses it.
std::wstring EscapeListItem(const std::wstring& item)
{
    std::wstring result;
    result.reserve(item.size());
    for (wchar_t ch : item)
    {
        if (ch == L':' || ch == L';' || ch == L'\\')
            result += L'\\';
        result += ch;
    }
    return result;
}

std::wstring UnescapeListItem(const std::wstring& item)
{
    std::wstring result;
    result.reserve(item.size());
    for (size_t i = 0; i < item.size(); ++i)
    {
        if (item[i] == L'\\')
        {
            // A backslash at the very end has nothing to protect and is dropped.
            if (++i == item.size())
                break;
        }
        result += item[i];
    }
    return result;
}

// Pieces are trimmed but keep their escape characters; the caller unescapes them afterwards, since
// doing so first would expose the protected separators. An empty last piece is always dropped:
// "a;;b;" gives "a", "", "b" without skipEmpty and "a", "b" with it. Empty text gives no pieces.
std::vector<std::wstring> SplitList(const std::wstring& text, wchar_t separator, bool skipEmpty, wchar_t escape)
{
    std::vector<std::wstring> pieces;
    auto addPiece = [&](size_t begin, size_t end, bool last) {
        std::wstring piece = Trim(text.substr(begin, end - begin));
        if (piece.empty() && (skipEmpty || last))
            return;
        pieces.push_back(std::move(piece));
    };
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (escape != 0 && text[i] == escape)
        {
            // If the escape is the last character, i moves past the end and the loop simply stops.
            ++i; // the escaped character never cuts
            continue;
        }
        if (text[i] == separator)
        {
            addPiece(start, i, false);
            start = i + 1;
        }
    }
    addPiece(start, text.size(), true);
    return pieces;
}

// Items go in as they are, so any that may contain the separator must be escaped beforehand.
std::wstring Join(const std::vector<std::wstring>& items, const std::wstring& separator)
{
    std::wstring result;
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (i > 0)
            result += separator;
        result += items[i];
    }
    return result;
}

void RemoveAll(std::vector<std::wstring>& items, const std::wstring& text)
{
    std::erase(items, text);
}

// Accepts an optional sign and then digits only, with no blanks around them. The result is stored
// only at the end, so "12x" answers false and leaves 0, not 12. Values beyond 32 bits wrap:
// "4294967295" gives -1.
bool ParseInt(const std::wstring& text, int& value)
{
    value = 0;
    if (text.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == L'-' || text[0] == L'+')
    {
        negative = text[0] == L'-';
        i = 1;
    }
    // Unsigned arithmetic wraps at 32 bits where signed overflow would be undefined.
    uint32_t accumulated = 0;
    for (; i < text.size(); ++i)
    {
        if (!IsDigit(text[i]))
            return false;
        accumulated = accumulated * 10u + static_cast<uint32_t>(text[i] - L'0');
    }
    if (negative)
        accumulated = 0u - accumulated;
    value = static_cast<int>(accumulated);
    return true;
}

// Reads sign, digits, fraction and exponent in turn, always with a dot as the decimal point
// whatever the locale. Each part may be absent, so empty text parses as 0, where ParseInt refuses
// it. "12.5e-1" collects 12.5, then the exponent -1, and gives 1.25.
bool ParseReal(const std::wstring& text, double& value)
{
    value = 0;
    size_t i = 0;
    const size_t n = text.size();
    double sign = 1;
    if (i < n && (text[i] == L'-' || text[i] == L'+'))
    {
        sign = text[i] == L'-' ? -1 : 1;
        ++i;
    }
    double number = 0;
    for (; i < n && IsDigit(text[i]); ++i)
        number = number * 10 + (text[i] - L'0');
    if (i < n && text[i] == L'.')
    {
        double scale = 0.1;
        for (++i; i < n && IsDigit(text[i]); ++i, scale /= 10)
            number += (text[i] - L'0') * scale;
    }
    int exponent = 0;
    if (i < n && (text[i] == L'e' || text[i] == L'E'))
    {
        ++i;
        bool negativeExponent = false;
        if (i < n && text[i] == L'-')
        {
            negativeExponent = true;
            ++i;
        }
        for (; i < n && IsDigit(text[i]); ++i)
            if (exponent < 100000) // far past the double range; stops int overflow
                exponent = exponent * 10 + (text[i] - L'0');
        if (negativeExponent)
            exponent = -exponent;
    }
    // Characters left over mean the text is no number; value is still 0 at this point.
    if (i != n)
        return false;
    // A large exponent makes the power infinite, so "1e400" gives infinity and "0e400" gives NaN,
    // both answering true. ToInt handles both.
    value = sign * number * std::pow(10.0, exponent);
    return true;
}

// Case does not matter, but surrounding blanks do. The value is false for "false" and for
// unreadable text alike; only the return value tells them apart.
bool ParseBool(const std::wstring& text, bool& value)
{
    const std::wstring lower = ToLower(text);
    value = lower == L"true";
    return value || lower == L"false";
}

double ToReal(const std::wstring& text)
{
    double value = 0;
    return ParseReal(text, value) ? value : 0;
}

// Cuts toward zero, so "2.9" gives 2 and "-2.9" gives -2. Out-of-range values stop at the int
// limits, because casting them would be undefined. "3000000000" gives INT_MAX here but wraps to
// -1294967296 in ParseInt.
int ToInt(const std::wstring& text)
{
    const double value = std::trunc(ToReal(text));
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

std::wstring FormatInt(int value)
{
    return Format(L"%i", value);
}

// Needs at least three non-empty pieces and ignores further ones. A piece that is no number counts
// as 0, and values are not limited to 0..255.
bool ParseRgb(const std::wstring& text, int& r, int& g, int& b)
{
    const std::vector<std::wstring> pieces = SplitList(text, L';', true);
    if (pieces.size() < 3)
    {
        r = g = b = 0;
        return false;
    }
    r = ToInt(pieces[0]);
    g = ToInt(pieces[1]);
    b = ToInt(pieces[2]);
    return true;
}

// "C:\Dir\Photo.JPG" gives "C:/Dir", "Photo" and "jpg". The dot is sought only after the last
// slash, so dots in folder names do not count. The path is copied first, so an output may be the
// same string as the input.
void SplitFileName(const std::wstring& path, std::wstring& folder, std::wstring& baseName, std::wstring& extension)
{
    const std::wstring slashed = ToForwardSlashes(path);
    const size_t slash = slashed.rfind(L'/');
    folder = slash == std::wstring::npos ? std::wstring() : slashed.substr(0, slash);
    const std::wstring name = slash == std::wstring::npos ? slashed : slashed.substr(slash + 1);
    const size_t dot = name.rfind(L'.');
    baseName = dot == std::wstring::npos ? name : name.substr(0, dot);
    extension = dot == std::wstring::npos ? std::wstring() : ToLower(name.substr(dot + 1));
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    return folder.empty() ? name : folder + L"\\" + name;
}

std::wstring Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    // Measuring uses up an argument list, so it runs on a copy and leaves args for the real
    // formatting.
    va_copy(measure, args);
    const int length = _vscwprintf(format, measure);
    va_end(measure);
    std::wstring result;
    if (length > 0)
    {
        // One extra place takes the terminator, and the second resize removes it again. A length
        // of 0 or a failed measurement skips this and returns empty text.
        result.resize(static_cast<size_t>(length) + 1);
        _vsnwprintf(result.data(), result.size(), format, args);
        result.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return result;
}

// Same two passes as Format, with lengths counted in bytes.
std::string FormatNarrow(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = _vscprintf(format, measure);
    va_end(measure);
    std::string result;
    if (length > 0)
    {
        result.resize(static_cast<size_t>(length) + 1);
        _vsnprintf(result.data(), result.size(), format, args);
        result.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return result;
}
