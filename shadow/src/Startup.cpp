// Start-up, message loop and teardown of the shadow tool.
#include "Startup.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstring>
#include <vector>

#include "Dialogs.h"
#include "EdgeOwner.h"
#include "GdiplusFlat.h"
#include "HookBinding.h"
#include "Language.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ResourceIds.h"
#include "Seams.h"
#include "Settings.h"
#include "SettingsSheet.h"
#include "ShadowEvents.h"
#include "ShadowRecords.h"
#include "State.h"
#include "Tray.h"

namespace {

// The first copy holds this mutex for its whole run. A second copy finds it taken even
// while the first still shows its language dialog, before its main window exists.
class SingleInstance {
public:
    SingleInstance() : mutex_(CreateMutexA(nullptr, FALSE, "OrvantaSorvelRunMutex")) {
        otherRuns_ = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
    }
    ~SingleInstance() {
        if (mutex_)
            CloseHandle(mutex_);
    }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    bool OtherRuns() const {
        if (otherRuns_)
            return true;
        // A copy of an older build holds no mutex: its marked main window tells.
        HWND other = FindWindowA("SorvelClass", nullptr);
        return other && static_cast<DWORD>(GetWindowLongPtrA(other, GWLP_USERDATA)) == kOwnWindowMarker;
    }

private:
    HANDLE mutex_;
    bool otherRuns_ = false;
};

void ShowText(const char* text) { ShowError(nullptr, text ? text : ""); }

// Step 4: the language library named in the settings, or the one the user chooses.
bool LoadOrChooseLanguage() {
    if (g_settings.languageFile[0] && FileExists(LanguagePath(g_settings.languageFile))) {
        LoadLanguage(g_settings.languageFile);
        return true;
    }
    g_settings.languageFile[0] = 0;
    // A settings file held by another program at start is no first run: the user chose a
    // language long ago, only it cannot be read now. A library at hand serves this run.
    if (SettingsFileLeftUnread() && PickDefaultLanguage(g_settings.languageFile, sizeof g_settings.languageFile)) {
        LoadLanguage(g_settings.languageFile);
        return true;
    }
    return ChooseLanguage() == IDOK;
}

// Step 5: the Windows version and the two flags that depend on it.
bool CheckWindowsVersion() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version) || version.dwMajorVersion < 5)
        return false;
    g_state.windows2000 = version.dwMajorVersion == 5 && version.dwMinorVersion == 0;
    g_state.newerWindows = version.dwMajorVersion >= 6 && version.dwMinorVersion >= 1;
    return true;
}

// Step 6: GDI+ must load and offer every function the painting uses.
bool CheckGdiplus() {
    HMODULE probe = LoadLibraryA("gdiplus.dll");
    if (!probe)
        return false;
    FreeLibrary(probe);
    return BindGdiplus();
}

void HandMenuClassesToHooks() {
    int count = g_settings.menuClassCount;
    std::vector<std::vector<char>> copies(count);
    std::vector<char*> names(count);
    for (int i = 0; i < count; ++i) {
        copies[i].assign(g_settings.menuClassNames[i], g_settings.menuClassNames[i] + strlen(g_settings.menuClassNames[i]) + 1);
        names[i] = copies[i].data();
    }
    HookSetIncludeMenuClassName(count ? names.data() : nullptr, count);
}

int MessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // The modeless sheet gets its keyboard (Tab, Enter, Esc) first.
        if (g_state.settingsSheet) {
            NoteSheetKey(message);
            if (PropSheet_IsDialogMessage(g_state.settingsSheet, &message))
                continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

int Teardown(int exitCode) {
    HookSetDialogStatus(0, 0);
    if (g_state.hookLibrary) {
        HookEndHook();
        FreeLibrary(g_state.hookLibrary);
        g_state.hookLibrary = nullptr;
    }
    ClearHookBinding();
    if (g_settings.onTray)
        UpdateTrayIcon(g_state.mainWindow, 2, nullptr, nullptr);
    for (HICON& icon : g_state.trayIcons) {
        if (icon)
            DestroyIcon(icon);
        icon = nullptr;
    }
    if (g_state.resourceModule)
        FreeLibrary(g_state.resourceModule);
    g_state.resourceModule = nullptr;
    if (g_state.mainWindow)
        DestroyWindow(g_state.mainWindow);
    g_state.mainWindow = nullptr;
    DestroyEdgeOwner();
    StopGdiplus();
    return exitCode;
}

}  // namespace

int RunSorvel(HINSTANCE instance) {
    SingleInstance single;
    if (single.OtherRuns())
        return 0;
    g_state.instance = instance;
    if (!ReadProgramPath(nullptr, g_state.programPath, sizeof g_state.programPath))
        GetModuleFileNameA(nullptr, g_state.programPath, sizeof g_state.programPath);
    DeriveSiblingPath(g_state.programPath, ".ini", g_state.settingsPath, sizeof g_state.settingsPath);
    DeriveSiblingPath(g_state.programPath, ".dll", g_state.hookLibraryPath, sizeof g_state.hookLibraryPath);
    ReadSettings(g_state.settingsPath);
    ClampSettings();
    InitCommonControls();  // the language dialog's list view needs it already
    if (!LoadOrChooseLanguage())
        return 0;
    if (!CheckWindowsVersion()) {
        ShowText(LoadText(nullptr, IDS_OLD_WINDOWS));
        return 0;
    }
    if (!CheckGdiplus()) {
        ShowText(LoadText(nullptr, IDS_LOAD_FAILED, "gdiplus.dll"));
        return 0;
    }

    ResetProgramState();
    ClearHookBinding();
    InstallShadowHandlers();
    StartGdiplus();
    for (int i = 0; i < 2; ++i) {
        g_state.trayIcons[i] = static_cast<HICON>(LoadImageA(
            instance, MAKEINTRESOURCEA(i == 0 ? IDI_EFFECTS_ON : IDI_EFFECTS_OFF), IMAGE_ICON, 16, 16, 0));
    }
    if (!RegisterEdgeWindowClass(instance) || !RegisterMainWindowClass(instance))
        return Teardown(-1);
    g_state.mainWindow = CreateMainWindow(instance);
    if (!g_state.mainWindow)
        return Teardown(-1);
    RegisterToolMessages();

    g_state.hookLibrary = LoadLibraryA(g_state.hookLibraryPath);
    if (!g_state.hookLibrary) {
        ShowText(LoadText(nullptr, IDS_LOAD_FAILED, g_state.hookLibraryPath));
        return Teardown(-1);
    }
    BindHookLibrary(g_state.hookLibrary);
    if (g_hooks.startHook && g_hooks.endHook) {
        if (g_hooks.startHook(g_state.mainWindow, g_state.hookLibrary, g_state.hookMessages, kOwnWindowMarker) != 0) {
            ShowText(LoadText(nullptr, IDS_START_HOOK_FAILED));
            return Teardown(-1);
        }
        SendPopupItems();
    }
    HandMenuClassesToHooks();
    if (g_settings.onTray)
        UpdateTrayIcon(g_state.mainWindow, 0, g_state.trayIcons[0], "Sorvel");
    EnableEffects(1);
    SIZE_T minimum = 0, maximum = 0;
    GetProcessWorkingSetSize(GetCurrentProcess(), &minimum, &maximum);
    TrimWorkingSet();

    int exitCode = MessageLoop();
    EnableEffects(0);
    return Teardown(exitCode);
}
