// The real implementations behind the replaceable desktop seams.
#include "Seams.h"

#include <shellapi.h>

// Callers reach the desktop through the global function pointers at the end, which start out on
// the defaults defined here, so assigning another function of the same signature redirects every
// call made through that pointer.
void DefaultShowError(HWND owner, const char* text) {
    MessageBoxA(owner, text, "Sorvel", MB_ICONERROR);
}

void DefaultShowUnicodeError(HWND owner, const wchar_t* text) {
    MessageBoxW(owner, text, L"Sorvel", MB_ICONERROR);
}

namespace {
HWND RealTaskbar() { return FindWindowA("Shell_TrayWnd", nullptr); }
HWND RealDesktop() { return FindWindowA("Progman", nullptr); }
DWORD RealTicks() { return GetTickCount(); }
DWORD RealPlatform() {
    OSVERSIONINFOA version{};
    // GetVersionExA fails unless the size is set first, and the platform would then read as 0.
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) ? version.dwPlatformId : 0;
}
HICON ShellProgramIcon(const char* path) {
    SHFILEINFOA info{};
    // Without SHGFI_SMALLICON the shell gives the large icon.
    return SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_ICON) ? info.hIcon : nullptr;
}
// Wine's own export tells it apart from Windows.
bool RealScreenRaisesShownWindows() {
    // Adds no reference to the module, so nothing is freed.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
}  // namespace

// Function addresses are constants, so the pointers are set before any dynamic initializer runs.
ShowErrorFn ShowError = DefaultShowError;
ShowUnicodeErrorFn ShowUnicodeError = DefaultShowUnicodeError;
FindWindowFn FindTaskbarWindow = RealTaskbar;
FindWindowFn FindDesktopWindow = RealDesktop;
TickSourceFn TickSource = RealTicks;
PlatformIdFn PlatformId = RealPlatform;
ProgramIconFn ProgramIcon = ShellProgramIcon;
WindowBitnessFn WindowBitness = WindowProcessBitness;
PlatformFlagFn ScreenRaisesShownWindows = RealScreenRaisesShownWindows;
