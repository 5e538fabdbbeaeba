// A docklet's settings in the INI file beside its DLL, and its folder.
#include <cstdio>

#include "BrindleModule.h"
#include "BrindlePaths.h"
#include "brindle/Brindle.h"

// Works out the INI file name or folder from the docklet's module path at each call, so nothing is
// kept between calls, and leaves parsing and writing to the Windows profile functions. The bodies
// run under NoThrow, which turns an exception into 0 or the caller's default before it can cross
// the C interface. BrindleWriteInt gets the same cover by going through BrindleWriteString.
int __cdecl BrindleGetString(HINSTANCE docklet, const char* section, const char* key, const char* defaultValue,
                             char* out, int size) {
    if (size <= 0 || out == nullptr)
        return 0;
    // Terminated before anything can fail, so a later answer of 0 still leaves readable text.
    out[0] = '\0';
    return brindle::NoThrow(0, [&] {
        const std::string iniFile = brindle::IniFileOf(docklet);
        if (iniFile.empty())
            return 0;
        const DWORD copied = GetPrivateProfileStringA(section, key, defaultValue, out, static_cast<DWORD>(size),
                                                      iniFile.c_str());
        out[size - 1] = '\0';
        return static_cast<int>(copied);
    });
}

int __cdecl BrindleGetInt(HINSTANCE docklet, const char* section, const char* key, int defaultValue) {
    return brindle::NoThrow(defaultValue, [&] {
        const std::string iniFile = brindle::IniFileOf(docklet);
        if (iniFile.empty())
            return defaultValue;
        // The function returns an unsigned value; the cast brings a stored -730 back as -730.
        return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, iniFile.c_str()));
    });
}

int __cdecl BrindleWriteString(HINSTANCE docklet, const char* section, const char* key, const char* value) {
    return brindle::NoThrow(0, [&] {
        const std::string iniFile = brindle::IniFileOf(docklet);
        if (iniFile.empty())
            return 0;
        // A null value removes the key, and a null key removes the whole section.
        return static_cast<int>(WritePrivateProfileStringA(section, key, value, iniFile.c_str()));
    });
}

int __cdecl BrindleWriteInt(HINSTANCE docklet, const char* section, const char* key, int value) {
    char text[1024];
    std::snprintf(text, sizeof(text), "%d", value);
    return BrindleWriteString(docklet, section, key, text);
}

int __cdecl BrindleGetFolderPath(HINSTANCE docklet, char* out, int size) {
    if (size <= 0 || out == nullptr)
        return 0;
    out[0] = '\0';
    return brindle::NoThrow(0, [&] {
        const std::wstring folder = brindle::FolderFromModulePath(brindle::ModulePath(docklet));
        if (folder.empty())
            return 0;
        // A folder the code page cannot spell is given in its short form, which the docklet's
        // 8-bit file functions can open.
        const std::string converted = brindle::ToCodePagePath(folder);
        if (converted.empty())
            return 0;
        lstrcpynA(out, converted.c_str(), size);  // cut to the caller's buffer, always terminated
        // Counts the whole path in UTF-16 units, even when the copy above was cut to `size`.
        return static_cast<int>(brindle::FromSystemCodePage(converted.c_str()).size());
    });
}
