// Language libraries and texts: the path of a library, loading it as a data file, the
// numbered texts taken from it, version blocks and the program's version text, and the
// tray menu's items handed to the hook library.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

// "<program folder>\Languages\<name>" in a buffer shared by all callers; an empty text
// when the path would exceed MAX_PATH.
const char* LanguagePath(const char* name);
// Frees the current language library and loads the named one as a data file.
void LoadLanguage(const char* name);
bool FileExists(const char* path);
// The language library to use when the user's choice cannot be known: "English.lang" when
// the Languages folder has it, else the first library by name that fits LANGUAGE_FILE.
// False (and `out` empty) when the folder has none.
bool PickDefaultLanguage(char* out, size_t size);

// True when the conversions of `text` are exactly `expected` (one letter per argument:
// 's' or 'd'); "%%" is allowed, "%n", '*' and length modifiers are not.
bool TextFormatMatches(const char* text, const char* expected);
// String `id` of `module` (the resource module when none), formatted with the arguments
// only when its conversions match what the id is called with. The text lives in a
// buffer shared by all callers until the next call; none without a module.
const char* LoadText(HMODULE module, UINT id, ...);

struct VersionInfo {
    char productName[64];
    int version[4];
    char copyright[128];
    char comments[64];
};
// Reads the version block of a file; every field stays empty or zero when missing.
void ReadVersionInfo(const char* file, VersionInfo& info);
// "2.3 beta 3" from 2, 3, 3, x; "2.3" when the third number is 0.
void VersionText(const int version[4], char* out, size_t size);
// The version text of the program's own file.
void FormatVersionText(char* out, size_t size);

// A Japanese text of the program (Shift-JIS, code page 932) in Unicode, whatever the
// system's ANSI code page: set through the W calls it shows as written everywhere.
std::wstring FromShiftJis(const char* text);

// Hands the items of the tray menu (menu 124) to the hook library.
void SendPopupItems();
