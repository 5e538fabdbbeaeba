// Starting the dock with Windows: a Run value or a Startup-folder shortcut, for the current
// user or for all users. Applying always removes all four registrations first, so at most
// one is left.
#pragma once

#include <kit/String.h>

namespace settings {

class StartWithWindows
{
public:
    // How the dock is registered: the options' swwRegistry and swwUser.
    enum Method { RunValue = 0, StartupShortcut = 1 };
    enum User { CurrentUser = 0, AllUsers = 1 };

    // exePath and appFolder as the dock keeps them, with '/' separators.
    StartWithWindows(const CString& exePath, const CString& appFolder);

    // Removes every registration; unless removeOnly, then creates the one of method and
    // user (any other pair creates nothing). Failures are ignored: without the rights
    // for the all-users places nothing is created there.
    void Apply(bool removeOnly, int method, int user) const;

    // The Run value's text: the program path in double quotes, with backslashes.
    static CString RunCommand(const CString& exePath);
    // The shortcut in the startup folder of the user or of all users; empty when the
    // folder is unknown.
    static CString StartupLink(User user);

private:
    CString exePath;
    CString appFolder;
};

} // namespace settings
