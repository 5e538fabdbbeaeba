// The application object: start-up sequence, error boxes, hooks and the message loop.
#include "engine/CZTDockApp.h"

#include <gdiplus.h>
#include <ole2.h>

#include <atomic>

#include "dock-resources/ResourceIds.h"
#include "engine/AppLock.h"
#include "engine/DockInstance.h"
#include "engine/HookLibraryCalls.h"
#include "engine/ZTDockItemFactory.h"
#include "engine/ZTDockWnd.h"
#include "foundation/StringUtil.h"
#include "foundation/ZTDockOptions.h"
#include "hook-library/ZTHookApi.h"
#include "kit/MessageLoop.h"
#include "kit/Module.h"

namespace {

// Set as the constructor's last step and cleared only after the destructor has deleted the dock
// window, so Instance() still answers while that window is torn down.
std::atomic<CZTDockApp*> instance{nullptr};

constexpr int kMaxPath = 390;

} // namespace

CZTDockApp* CZTDockApp::Instance() { return instance.load(); }

CZTDockApp::CZTDockApp()
{
    // The module object comes first, so that it is destroyed after this object: the
    // destructor still hands the resource instance back to it.
    kit::GetModule();
    // S_FALSE, for COM already initialised on this thread, also counts as success and needs its
    // own matching uninitialise call, which these flags record for the destructor.
    comInitialized = SUCCEEDED(CoInitialize(nullptr));
    oleInitialized = SUCCEEDED(OleInitialize(nullptr));
    Gdiplus::GdiplusStartupInput input;
    // A zero token tells the destructor that there is no GDI+ session to shut down.
    if (Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr) != Gdiplus::Ok)
        gdiplusToken = 0;
    itemFactory = new ZTDockItemFactory();
    options = new ZTDockOptions();
    // From here on tolvane::ApplicationLock() hands out this object's mutex; the destructor must
    // withdraw it before the mutex dies.
    tolvane::SetApplicationLock(&mutex);
    instance = this;
}

CZTDockApp::~CZTDockApp()
{
    // The tick thread goes first because its callback, QueryDockWindow, reads dockWindow through
    // this object.
    delete tickThread;
    tickThread = nullptr;
    // The dialogs go before the dock window: their closing work still reaches the model.
    if (dialogs) {
        dialogs->DestroyAll();
        dialogs.reset();
    }
    if (dockWindow) {
        HWND window = dockWindow->m_hWnd;
        // The window may already have been destroyed by the time the application ends.
        if (::IsWindow(window))
            DeregisterShellHookWindow(window);
        ZTDockWnd* doomed = dockWindow;
        // Cleared before the delete, so that code asking for the dock window during its
        // destruction gets null and not a half-destroyed object.
        dockWindow = nullptr;
        delete doomed;
    }
    delete options;
    options = nullptr;
    // Resource lookups are pointed back at the program's own module before the library they were
    // using is unloaded.
    if (languageLibrary) {
        kit::GetModule().SetResourceInstance(kit::GetModule().GetModuleInstance());
        FreeLibrary(languageLibrary);
    }
    delete itemFactory;
    instance = nullptr;
    tolvane::SetApplicationLock(nullptr);
    // GDI+, OLE and COM close last and in reverse order of their start, after the windows and
    // items that may hold their objects.
    if (gdiplusToken)
        Gdiplus::GdiplusShutdown(gdiplusToken);
    if (oleInitialized)
        OleUninitialize();
    if (comInitialized)
        CoUninitialize();
}

// Callback given to the tick thread, with the application as its context. False leaves window
// untouched and means there is no dock window.
bool CZTDockApp::QueryDockWindow(void* context, HWND& window)
{
    auto* app = static_cast<CZTDockApp*>(context);
    ZTDockWnd* dock = app->GetDockWindow();
    if (!dock)
        return false;
    window = dock->m_hWnd;
    return true;
}

// Runs the start-up steps in order and then the message loop, whose result it returns. A second
// start and each failed step return 0; what was created by then is left to the destructor, except
// the hooks, which are removed at once.
int CZTDockApp::Run(const wchar_t* commandLine)
{
    // A second start leaves the running dock alone: no hooks, no files, no second window.
    if (!instanceGuard)
        instanceGuard = std::make_unique<tolvane::DockInstance>();
    if (instanceGuard->OtherRuns()) {
        tolvane::DockInstance::BringRunningDockForward();
        return 0;
    }
    CMessageLoop loop;
    kit::GetModule().AddMessageLoop(&loop);
    // Unregisters the loop on every return path. It is declared after the loop, so it is destroyed
    // before the loop it refers to.
    struct LoopRegistration {
        ~LoopRegistration() { kit::GetModule().RemoveMessageLoop(); }
    } registration;

    // Windows gives the same number to every process that registers the same name, which lets the
    // hook library and the dock understand each other; 0 means failure.
    const UINT query = RegisterWindowMessageW(ztlib::hook::kQueryMessageName);
    const UINT minimize = RegisterWindowMessageW(ztlib::hook::kMinimizeMessageName);
    const UINT reserved = RegisterWindowMessageW(ztlib::hook::kReservedMessageName);
    RegisterWindowMessageW(L"TaskbarCreated");
    RegisterWindowMessageW(L"SHELLHOOK");
    RegisterWindowMessageW(ztlib::hook::kLongPressMessageName);
    if (!query || !minimize || !reserved) {
        ShowErrorMessage(L"Could not register hook messages!");
        return 0;
    }
    if (!ParseCommandLine(commandLine)) {
        ShowErrorMessage(L"Wrong command line options!");
        return 0;
    }
    // Must precede LoadLanguage, which builds its paths from this folder.
    GetAppFolder(options->appFolder);
    if (!options->Load()) {
        ShowErrorMessage(options->GetErrorText());
        return 0;
    }
    if (!LoadLanguage()) {
        ShowErrorMessage(IDS_ERR_LANGUAGE);
        return 0;
    }
    if (!CreateDockWindow(options)) {
        ShowErrorMessage(IDS_ERR_DOCK_WINDOW);
        return 0;
    }
    if (hooksEnabled) {
        InstallHooks();
        if (!mouseHookResult || !cbtHookResult || !keyboardHookResult) {
            // The dock ends here: hooks left installed would hide windows minimized meanwhile
            // into a dock that is gone.
            RemoveHooks();
            ShowErrorMessage(IDS_ERR_HOOKS);
            return 0;
        }
    }
    // RemoveHooks does nothing when -debug kept the hooks out, so this failure path needs no test
    // of its own.
    if (!CreateRenderThread()) {
        RemoveHooks();
        ShowErrorMessage(L"Could not create Render thread");
        return 0;
    }
    // Resumed last, when the window, language and hooks are all in place.
    tickThread->Resume();
    // A size of -1 for both limits asks Windows to trim the working set, giving back memory that
    // only start-up needed.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
    return loop.Run();
}

// Accepts an empty line or the word -debug, which turns the hooks off. An unknown word rejects the
// line, but the remaining words are still read and take effect.
bool CZTDockApp::ParseCommandLine(const wchar_t* commandLine)
{
    const CString line(commandLine ? commandLine : L"");
    if (line.IsEmpty())
        return true;
    bool accepted = true;
    for (const CString& word : SplitString(line, L' ', true)) {
        if (word == L"-debug")
            hooksEnabled = 0;
        else
            accepted = false;
    }
    return accepted;
}

// The search starts at the last backslash so that a folder which itself contains the program's
// name is not cut. C:\Apps\Tolvane.exe gives C:/Apps/, with the closing slash that callers rely on
// when they append names.
CString CZTDockApp::AppFolderFromPath(const wchar_t* path)
{
    CString folder(path);
    const int slash = folder.ReverseFind(L'\\');
    const int name = folder.Find(L"Tolvane", slash < 0 ? 0 : slash);
    if (name >= 0)
        folder = folder.Left(name);
    else
        folder = folder.Left(slash + 1); // a renamed program: its folder is what precedes the name
    folder.Replace(L'\\', L'/');
    return folder;
}

bool CZTDockApp::GetAppFolder(CString& folder) const
{
    // One character more than the size passed on, zero-filled, so the text is terminated even when
    // a long path is cut.
    wchar_t path[kMaxPath + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, kMaxPath);
    if (length == 0)
        return false;
    folder = AppFolderFromPath(path);
    return true;
}

CString CZTDockApp::GetExePath() const
{
    // The running program's own file, so that a renamed program registers itself as it is.
    wchar_t path[kMaxPath + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, kMaxPath);
    if (length == 0) {
        // Falls back to the usual program name; if the folder cannot be read either, the result is
        // the bare file name.
        CString folder;
        GetAppFolder(folder);
        return folder + L"Tolvane" + L".exe";
    }
    CString exe(path);
    exe.Replace(L'\\', L'/');
    return exe;
}

bool CZTDockApp::LoadLanguage()
{
    // Tries the language from the options first, then English; false only when neither loads.
    HMODULE library = LoadLibraryW(options->appFolder + L"lang/" + options->langResource);
    if (!library)
        library = LoadLibraryW(options->appFolder + L"lang/" + L"tov_english.lang");
    if (!library)
        return false;
    // The library that was current stays loaded: what was made from it may still be in use.
    kit::GetModule().SetResourceInstance(library);
    languageLibrary = library;
    return true;
}

bool CZTDockApp::CreateDockWindow(ZTDockOptions* dockOptions)
{
    // Kept in the member even when Init fails; the destructor deletes it.
    dockWindow = new ZTDockWnd(dockOptions, itemFactory);
    const bool created = dockWindow->Init();
    if (created)
        RegisterShellHookWindow(dockWindow->m_hWnd);
    return created;
}

bool CZTDockApp::CreateRenderThread()
{
    tickThread = new CZTDockThread(&CZTDockApp::QueryDockWindow, this);
    if (!tickThread->IsStarted()) {
        delete tickThread;
        // Cleared so that the destructor does not delete the thread a second time.
        tickThread = nullptr;
        return false;
    }
    // The ticks rest while the dock has nothing to animate.
    if (dockWindow)
        tickThread->SetSignal(dockWindow->tickSignal);
    return true;
}

// Needs an existing dock window. Each result is kept separately because Run treats a single
// missing hook as failure.
void CZTDockApp::InstallHooks()
{
    const tolvane::hooks::InstallResults results = tolvane::hooks::Install(dockWindow->m_hWnd);
    mouseHookResult = results.mouse;
    cbtHookResult = results.cbt;
    keyboardHookResult = results.keyboard;
}

void CZTDockApp::RemoveHooks()
{
    if (!hooksEnabled)
        return;
    tolvane::hooks::InstallResults installed;
    installed.mouse = mouseHookResult;
    installed.cbt = cbtHookResult;
    installed.keyboard = keyboardHookResult;
    // Also used after a partly failed installation, so some of the results handed over may be 0.
    tolvane::hooks::Remove(dockWindow ? dockWindow->m_hWnd : nullptr, installed);
    // Reset so that a later call does not hand over the same hooks again.
    mouseHookResult = cbtHookResult = keyboardHookResult = 0;
}

void CZTDockApp::ShowErrorMessage(const wchar_t* text)
{
    CString caption;
    caption.LoadString(IDS_ERROR_CAPTION);
    // Shown without an owner window, since most of these errors occur before the dock window
    // exists.
    MessageBoxW(nullptr, text, caption, MB_ICONERROR | MB_OK);
}

void CZTDockApp::ShowErrorMessage(UINT textId)
{
    CString text;
    text.LoadString(textId);
    ShowErrorMessage(text);
}
