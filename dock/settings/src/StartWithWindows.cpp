// Run values and startup shortcuts of the dock.
#include "settings/StartWithWindows.h"

#include <windows.h>
#include <shlobj.h>

#include "foundation/Registry.h"
#include "foundation/ShellItems.h"

namespace settings {

namespace {

// Makes the program start at logon, through either a Run value in the registry or a shortcut in a
// startup folder, for one user or for all. Apply works out all four possible places, clears each
// of them and then writes at most one, so an earlier choice is removed before the new one is made.
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Both registry roots use this name, and deleting finds an old value only by the same name.
const wchar_t kValueName[] = L"Tolvane";

CZTRegistry::Entry RunEntry(const wchar_t* root, const CString& command)
{
    return CZTRegistry::Entry(root, kRunKey, kValueName, L"", command);
}

} // namespace

StartWithWindows::StartWithWindows(const CString& exePath, const CString& appFolder)
    : exePath(exePath), appFolder(appFolder)
{
}

// The quotes keep a path with spaces together as one program name: C:/My Apps/a.exe becomes "C:\My
// Apps\a.exe".
CString StartWithWindows::RunCommand(const CString& exePath)
{
    CString command = L"\"" + exePath + L"\"";
    command.Replace(L'/', L'\\');
    return command;
}

// Gives an empty string when Windows cannot name the folder; Apply checks for that before it
// deletes or creates a shortcut.
CString StartWithWindows::StartupLink(User user)
{
    wchar_t folder[MAX_PATH] = {};
    const int csidl = user == AllUsers ? CSIDL_COMMON_STARTUP : CSIDL_STARTUP;
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return CString();
    return CString(folder) + L"\\Tolvane.lnk";
}

void StartWithWindows::Apply(bool removeOnly, int method, int user) const
{
    const CString userLink = StartupLink(CurrentUser);
    const CString commonLink = StartupLink(AllUsers);
    const CString command = RunCommand(exePath);
    const CZTRegistry::Entry userValue = RunEntry(L"HKEY_CURRENT_USER", command);
    const CZTRegistry::Entry machineValue = RunEntry(L"HKEY_LOCAL_MACHINE", command);

    CZTRegistry* registry = CZTRegistry::GetInstance();
    registry->DeleteValue(userValue);
    registry->DeleteValue(machineValue);
    if (!userLink.IsEmpty())
        DeleteFileW(userLink);
    if (!commonLink.IsEmpty())
        DeleteFileW(commonLink);
    // Everything has been cleared by now, so turning the option off needs no more.
    if (removeOnly)
        return;

    // A method or user outside the known values matches neither branch and leaves the program
    // unregistered.
    if (method == RunValue && (user == CurrentUser || user == AllUsers)) {
        registry->SetValue(user == CurrentUser ? userValue : machineValue);
    } else if (method == StartupShortcut && (user == CurrentUser || user == AllUsers)) {
        const CString& link = user == CurrentUser ? userLink : commonLink;
        if (!link.IsEmpty())
            CreateShortcut(exePath, link, L"Tolvane", appFolder);
    }
}

} // namespace settings
