// Derivation of the settings, hook library and folder paths from the program path.
#include "ProgramPaths.h"

#include <cstdio>
#include <cstring>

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
