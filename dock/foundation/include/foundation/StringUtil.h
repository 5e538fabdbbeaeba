// String operations shared by the parser and the start-up: trimming, splitting and
// conversion to the ANSI code page.
#pragma once

#include <vector>

#include "kit/String.h"

// Removes leading and trailing white space (the C runtime's wide white-space test).
void TrimWhitespace(CString& text);

// The pieces between separators, in order, each trimmed when asked; empty pieces are left out.
std::vector<CString> SplitString(const CString& text, wchar_t separator, bool trim);

// The text in the ANSI code page as a new terminated array (free with delete[]); null for an
// empty text.
char* WideToAnsiAlloc(const CString& text);
