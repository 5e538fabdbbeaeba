// Window, monitor and process functions of the miniature tool.
#include "WindowUtils.h"

namespace
{

bool IsAnyOf(const std::wstring& text, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names)
        if (text == name)
            return true;
    return false;
}

} // namespace

int ShellKind(HWND window, std::wstring* classNameOut, std::wstring* titleOut)
{
    wchar_t classBuffer[100] = {};
    wchar_t titleBuffer[1000] = {};
    GetClassNameW(window, classBuffer, 100);
    GetWindowTextW(window, titleBuffer, 1000);
    const std::wstring className = classBuffer;
    const std::wstring title = titleBuffer;
    if (classNameOut)
        *classNameOut = className;
    if (titleOut)
        *titleOut = title;

    if (IsAnyOf(className, {L"Shell_TrayWnd", L"BBSystembar", L"BBSystemBar", L"Toolbar", L"BBIcons", L"BBSlit"}))
        return kShellBar;
    if (className == L"Progman")
        return kShellProgramManager;
    if (IsAnyOf(className, {L"DesktopBackgroundClass", L"BBLeanDesktop", L"Desktop", L"LiteShell"}) ||
        (title == L"SharpDesk" && className == L"TMainForm") || (title == L"Talisman" && className == L"TForm1"))
        return kShellOtherDesktop;
    if (title == L"ZoneWindow")
        return kShellZoneWindow;
    return kShellOrdinary;
}
