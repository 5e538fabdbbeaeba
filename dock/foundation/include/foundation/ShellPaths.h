// Small tests and conversions on paths: existence, registered file classes, suffixes and
// kernel-style paths.
#pragma once

#include <kit/String.h>

// True when a file-system search for the path finds a file or folder.
bool IsPathFound(const wchar_t* path);

// True when the key below HKEY_CLASSES_ROOT has a readable default value.
bool IsRegisteredClass(const wchar_t* keyPath);

// True when the suffix is shorter than the text and ends it, ignoring letter case.
bool EndsWithNoCase(const wchar_t* text, const wchar_t* suffix);

// The text with its environment variables expanded, however long the result; empty when
// the expansion fails.
CString ExpandEnvironmentText(const wchar_t* text);

// "\SystemRoot\..." gets the Windows folder in place of "\SystemRoot"; "\??\..." loses its
// prefix; other paths stay.
void NormalizeNtPath(CString& path);
