// Trimming, splitting and ANSI conversion.
#include "foundation/StringUtil.h"

// Trims text, cuts it into pieces and converts it to ANSI, keeping no state between calls.
// Splitting trims before it drops empty pieces, so a piece of blanks vanishes only when trimming
// is asked for.
void TrimWhitespace(CString& text)
{
    text.Trim();
}

std::vector<CString> SplitString(const CString& text, wchar_t separator, bool trim)
{
    std::vector<CString> pieces;
    int start = 0;
    const int length = text.GetLength();
    while (start <= length) {
        int end = text.Find(separator, start);
        if (end < 0)
            end = length;
        CString piece = text.Mid(start, end - start);
        if (trim)
            TrimWhitespace(piece);
        if (!piece.IsEmpty())
            pieces.push_back(piece);
        // For "a,,b" the starts are 0, 2, 3 and then 5, which ends the loop.
        start = end + 1;
    }
    return pieces;
}

char* WideToAnsiAlloc(const CString& text)
{
    if (text.IsEmpty())
        return nullptr;
    // A character may need two bytes on a double-byte code page: ask for the size first.
    int size = WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    if (size < 0)
        size = 0;
    // The caller owns the array and must free it with delete[].
    char* result = new char[size + 1];
    int written = WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), result, size, nullptr, nullptr);
    result[written > 0 ? written : 0] = '\0';
    return result;
}
