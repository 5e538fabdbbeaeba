// The dock's application object: owns COM, OLE and GDI+, the options, the dock window, the
// tick thread and the application lock; runs the start-up sequence and the message loop.
// The program holds the one instance; every part of the dock reaches the dock window
// through it.
#pragma once

#include <windows.h>

#include <memory>

#include "engine/DockDialogs.h"
#include "engine/DockInstance.h"
#include "engine/ZTDockThread.h"
#include "foundation/ZTMutexCS.h"
#include "kit/String.h"

class ZTDockItemFactory;
class ZTDockOptions;
class ZTDockWnd;

class CZTDockApp {
public:
    CZTDockApp();
    virtual ~CZTDockApp();
    CZTDockApp(const CZTDockApp&) = delete;
    CZTDockApp& operator=(const CZTDockApp&) = delete;

    // The instance of the process, or null before it exists.
    static CZTDockApp* Instance();

    int Run(const wchar_t* commandLine);
    ZTDockWnd* GetDockWindow() const { return dockWindow; }
    CZTDockThread* GetTickThread() const { return tickThread; }
    ZTDockOptions* GetOptions() const { return options; }
    ztlib::ZTMutex& GetLock() { return mutex; }
    CString GetExePath() const;
    bool LoadLanguage();
    bool ParseCommandLine(const wchar_t* commandLine);
    bool GetAppFolder(CString& folder) const;
    bool CreateDockWindow(ZTDockOptions* dockOptions);
    bool CreateRenderThread();
    void InstallHooks();
    void RemoveHooks();
    void ShowErrorMessage(const wchar_t* text);
    void ShowErrorMessage(UINT textId);
    bool HooksEnabled() const { return hooksEnabled != 0; }

    // The dialogs the dock window opens; the program installs them before Run. Null until then.
    void SetDialogs(std::unique_ptr<tolvane::DockDialogs> dockDialogs) { dialogs = std::move(dockDialogs); }
    tolvane::DockDialogs* GetDialogs() const { return dialogs.get(); }

    // The application folder of a program path: cut at "Tolvane" after the last backslash,
    // or after that backslash when the program was renamed; forward slashes throughout.
    static CString AppFolderFromPath(const wchar_t* path);

private:
    static bool QueryDockWindow(void* context, HWND& window);

    bool comInitialized = false;
    bool oleInitialized = false;
    ULONG_PTR gdiplusToken = 0;
    int hooksEnabled = 1;
    int mouseHookResult = 0;
    int cbtHookResult = 0;
    int keyboardHookResult = 0;
    ZTDockWnd* dockWindow = nullptr;
    ZTDockOptions* options = nullptr;
    CZTDockThread* tickThread = nullptr;
    HMODULE languageLibrary = nullptr;
    ZTMutexCS mutex;
    ZTDockItemFactory* itemFactory = nullptr;
    std::unique_ptr<tolvane::DockDialogs> dialogs;
    // Held from the start of Run to the end of the process: the session's one dock.
    std::unique_ptr<tolvane::DockInstance> instanceGuard;
};
