// Writing and reading back the first-kind docklets' temporary INI file.
#include "engine/DockletTempIni.h"

#include <windows.h>

#include <string>

#include "engine/DockletText.h"

namespace tolvane {

const char* const DockletTempIni::kComment =
    "; Do not edit the contents of this file because\r\n; they will be overwritten by Tolvane";

namespace {

bool ReplaceWithBytes(const CString& path, const std::string& bytes)
{
    const CString temporary = path + L"~";
    HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool wrote = bytes.empty() ||
                       (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size());
    const bool closed = CloseHandle(file) != 0;
    if (!wrote || !closed || !MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary);
        return false;
    }
    return true;
}

} // namespace

CString DockletTempIni::DockletPath() const
{
    const std::string ansi = ToDockletAnsi(path);
    if (ansi.size() < static_cast<size_t>(DockletTextBuffer::kCapacity) && FromDockletAnsi(ansi.c_str()) == path)
        return path;
    CString backslashed = path;
    backslashed.Replace(L'/', L'\\');
    const DWORD length = GetShortPathNameW(backslashed, nullptr, 0);
    if (length == 0)
        return path; // no short name: the docklet gets what the code page makes of the path
    CString shortPath;
    const DWORD written = GetShortPathNameW(backslashed, shortPath.GetBuffer(static_cast<int>(length)), length);
    shortPath.ReleaseBuffer(written < length ? static_cast<int>(written) : 0);
    return shortPath.IsEmpty() ? path : shortPath;
}

bool DockletTempIni::Replace(const CString& text) const
{
    CString lines = text;
    lines.Replace(L"\r\n", L"\n");
    lines.Replace(L"\n", L"\r\n");
    // The system code page, which the docklet's 8-bit profile functions use as well.
    return ReplaceWithBytes(path, ToDockletAnsi(lines));
}

bool DockletTempIni::WriteSettings(const CString& group, const CString& pairs) const
{
    return Replace(L"[" + group + L"]\n" + pairs);
}

bool DockletTempIni::WriteComment() const
{
    return ReplaceWithBytes(path, kComment);
}

bool DockletTempIni::Truncate() const
{
    return ReplaceWithBytes(path, std::string());
}

bool DockletTempIni::Parse(ZParserINI& parser) const
{
    return parser.Parse(path, true, false, CP_ACP);
}

} // namespace tolvane
