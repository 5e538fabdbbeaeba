// Derivation of the settings, hook library and folder paths from the program path.
#include "ProgramPaths.h"

#include <cstdio>
#include <cstring>

namespace {

// The path in the system code page; false when a letter is missing from it or it does not fit.
bool ToCodePage(const wchar_t* path, char* out, size_t size) {
    BOOL lost = FALSE;
    int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, out, static_cast<int>(size), nullptr,
                                      &lost);
    return written > 0 && !lost;
}

}  // namespace

bool ReadProgramPath(HMODULE module, char* out, size_t size) {
    if (size == 0)
        return false;
    out[0] = '\0';
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    if (ToCodePage(path, out, size))
        return true;
    // A folder named in another script: the short path spells the same files in letters the
    // code page has, so that the settings, the hook library and the languages are found.
    wchar_t shortPath[MAX_PATH];
    length = GetShortPathNameW(path, shortPath, MAX_PATH);
    if (length > 0 && length < MAX_PATH && ToCodePage(shortPath, out, size))
        return true;
    out[0] = '\0';
    return false;
}

bool DeriveSiblingPath(const char* programPath, const char* extension, char* out, size_t size) {
    const char* name = strrchr(programPath, '\\');
    const char* dot = strrchr(name ? name : programPath, '.');
    size_t baseLength = dot ? static_cast<size_t>(dot - programPath) : strlen(programPath);
    int written = snprintf(out, size, "%.*s%s", static_cast<int>(baseLength), programPath, extension);
    return written >= 0 && static_cast<size_t>(written) < size;
}

void ProgramFolder(const char* programPath, char* out, size_t size) {
    const char* slash = strrchr(programPath, '\\');
    size_t length = slash ? static_cast<size_t>(slash - programPath) : 0;
    snprintf(out, size, "%.*s", static_cast<int>(length), programPath);
}
