// Environment, program path, registry text values, UTF-8 conversion and the colour
// chooser of the miniature tool. Only the colour chooser keeps state (its custom colours).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The folder in APPDATA; "c:\" when that variable is unset or empty.
std::wstring GetAppDataFolder();
// The value of an environment variable, empty when unset.
std::wstring GetEnvironmentText(const wchar_t* name);
// The first argument of the command line as the shell splits it.
std::wstring GetProgramPath();
// The full path of the running program file.
std::wstring GetModulePath();

// Runs the system colour dialog, fully open, starting at (r, g, b). The 16 custom colours
// live for the whole process. On OK writes the choice back and answers true.
bool ChooseRgb(HWND owner, int& r, int& g, int& b);
// Test seam: replaces the system colour dialog; an empty function restores it.
using ColorDialogFunction = std::function<bool(CHOOSECOLORW&)>;
void SetColorDialogForTesting(ColorDialogFunction dialog);

// Registry text values under a backslash-separated key path. Keys are opened one
// component at a time and never created.
std::wstring RegistryReadText(HKEY root, const std::wstring& keyPath, const std::wstring& valueName);
bool RegistryWriteText(HKEY root, const std::wstring& keyPath, const std::wstring& valueName,
                       const std::wstring& text);
bool RegistryDeleteValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName);

// Whole-text conversions; the result ends at the first NUL.
std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
