// The small text functions every part of the miniature tool uses: case, trimming, list
// escaping and splitting, number parsing and formatting, file names and printf-style
// formatting. UTF-16 text is std::wstring, 8-bit text std::string.
#pragma once

#include <string>
#include <vector>

std::wstring ToLower(const std::wstring& text);
std::string ToLowerNarrow(const std::string& text);

// Without leading and trailing blanks, tabs, carriage returns and line feeds.
std::wstring Trim(const std::wstring& text);
std::string TrimNarrow(const std::string& text);

std::wstring ToForwardSlashes(const std::wstring& text);

// Puts a backslash before every ":", ";" and backslash, so the item survives SplitList.
std::wstring EscapeListItem(const std::wstring& item);
// Removes every escaping backslash and takes the character after it literally; a lone
// backslash at the end is dropped.
std::wstring UnescapeListItem(const std::wstring& item);

// Cuts the text at every separator not escaped by the escape character (0: none). An
// escape escapes exactly the next character and stays in the piece. Pieces are trimmed;
// a trailing empty piece never counts, other empty pieces are dropped with skipEmpty.
std::vector<std::wstring> SplitList(const std::wstring& text, wchar_t separator, bool skipEmpty,
                                    wchar_t escape = 0);

std::wstring Join(const std::vector<std::wstring>& items, const std::wstring& separator);
void RemoveAll(std::vector<std::wstring>& items, const std::wstring& text);

// Decimal integer with an optional sign; wraps at 32 bits. A sign alone gives 0. On
// failure value is 0.
bool ParseInt(const std::wstring& text, int& value);
// Sign, digits, optional fraction and exponent. Empty text and a sign alone give 0.
bool ParseReal(const std::wstring& text, double& value);
// "true" or "false", ignoring case.
bool ParseBool(const std::wstring& text, bool& value);

double ToReal(const std::wstring& text);
// ToReal truncated towards zero and clamped to the int range.
int ToInt(const std::wstring& text);
std::wstring FormatInt(int value);

// "r;g;b"; fewer than three numbers give 0, 0, 0 and false.
bool ParseRgb(const std::wstring& text, int& r, int& g, int& b);

// Splits a path (either slash) into folder, base name and lower-case extension.
void SplitFileName(const std::wstring& path, std::wstring& folder, std::wstring& baseName,
                   std::wstring& extension);
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);

// printf-style formatting without a length limit. Wide formats take %ls and %hs.
std::wstring Format(const wchar_t* format, ...);
std::string FormatNarrow(const char* format, ...) __attribute__((format(printf, 1, 2)));
