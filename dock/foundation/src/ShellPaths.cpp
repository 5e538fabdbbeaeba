// Path tests and conversions used by the launch, icon and window utilities.
#include "foundation/ShellPaths.h"

#include <windows.h>

#include <cwchar>

#include "foundation/GrowingBuffer.h"
#include "foundation/Registry.h"

// Tests paths and registry class keys, and rewrites path text into forms that ordinary file calls
// accept. The functions share no state and can be called in any order. The tests answer false for
// null input or a failed lookup, so a caller cannot tell the two apart.
bool IsPathFound(const wchar_t* path)
{
    if (path == nullptr || *path == L'\0')
        return false;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

bool IsRegisteredClass(const wchar_t* keyPath)
{
    // The value read is dropped; only the success of the read counts.
    CZTRegistry::Entry entry(L"HKEY_CLASSES_ROOT", keyPath);
    BYTE buffer[520];
    DWORD size = sizeof(buffer);
    return CZTRegistry::GetInstance()->ReadDefaultValue(entry, buffer, size);
}

bool EndsWithNoCase(const wchar_t* text, const wchar_t* suffix)
{
    if (text == nullptr || suffix == nullptr)
        return false;
    const size_t textLength = wcslen(text);
    const size_t suffixLength = wcslen(suffix);
    // The suffix must be shorter than the text: "a.lnk" ends with ".lnk", but ".lnk" alone does
    // not.
    if (suffixLength >= textLength)
        return false;
    return _wcsicmp(text + textLength - suffixLength, suffix) == 0;
}

void NormalizeNtPath(CString& path)
{
    static const wchar_t systemRoot[] = L"\\SystemRoot\\";
    static const wchar_t dosDevices[] = L"\\??\\";
    if (wcsncmp(path, systemRoot, wcslen(systemRoot)) == 0) {
        wchar_t windowsFolder[MAX_PATH] = {};
        // With C:\Windows, "\SystemRoot\system32" becomes "C:\Windows\system32": the prefix has 12
        // characters and Mid starts at 11.
        GetWindowsDirectoryW(windowsFolder, MAX_PATH);
        // The '\' after "\SystemRoot" stays.
        path = CString(windowsFolder) + path.Mid(static_cast<int>(wcslen(systemRoot)) - 1);
    } else if (wcsncmp(path, dosDevices, wcslen(dosDevices)) == 0) {
        path = path.Mid(static_cast<int>(wcslen(dosDevices)));
    }
}

CString ExpandEnvironmentText(const wchar_t* text)
{
    if (text == nullptr)
        return CString();
    // Answers the size needed with the terminator, or 0 on failure.
    return WithGrowingBuffer([&](wchar_t* out, DWORD size) { return ExpandEnvironmentStringsW(text, out, size); })
        .c_str();
}
