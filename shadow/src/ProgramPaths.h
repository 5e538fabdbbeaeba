// The file paths the tool derives from its own program path.
#pragma once
#include <windows.h>

#include <cstddef>

// The path of `module` as the 8-bit functions of the tool can open it: in the system code
// page, or, when the code page cannot spell a letter of it, in its short form. Empty and
// false when it cannot be read or does not fit.
bool ReadProgramPath(HMODULE module, char* out, size_t size);

// The program path without its extension (cut at the last full stop of the file name;
// a name without one is used whole) followed by `extension` (".ini" or ".dll").
// False when the result does not fit.
bool DeriveSiblingPath(const char* programPath, const char* extension, char* out, size_t size);

// The folder of the program: the path up to its last backslash.
void ProgramFolder(const char* programPath, char* out, size_t size);
