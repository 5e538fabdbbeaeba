// The replaceable common dialogs, the modal dialog hook and the one-time set-up of the
// common controls.
#include "kit/CommonDialogs.h"

#include <commctrl.h>

#include <atomic>
#include <mutex>

namespace kit {

namespace {

// Lets a host replace the system's file, colour and folder dialogs and be told about modal
// dialogs. Each slot holds a function pointer, null meaning that the system's own dialog runs or
// no hook is called. The setters swap a slot and return the old value, so a caller can restore it;
// the openers set up the common controls, then call what the slot holds.
std::atomic<OpenFileFunction> g_openFile{nullptr};
std::atomic<ChooseColorFunction> g_chooseColor{nullptr};
std::atomic<BrowseFolderFunction> g_browseFolder{nullptr};
std::atomic<ModalDialogHook> g_modalHook{nullptr};

// Palette lent to requests that bring none; the system dialog writes the user's custom colours
// back here, so the next such request sees them.
COLORREF g_customColors[16] = {};

} // namespace

OpenFileFunction SetOpenFileFunction(OpenFileFunction function) noexcept
{
    return g_openFile.exchange(function);
}

ChooseColorFunction SetChooseColorFunction(ChooseColorFunction function) noexcept
{
    return g_chooseColor.exchange(function);
}

BrowseFolderFunction SetBrowseFolderFunction(BrowseFolderFunction function) noexcept
{
    return g_browseFolder.exchange(function);
}

ModalDialogHook SetModalDialogHook(ModalDialogHook hook) noexcept
{
    return g_modalHook.exchange(hook);
}

BOOL GetOpenFileName(OPENFILENAMEW* request)
{
    EnsureCommonControls();
    // Read once, so a swap between the test and the call cannot produce a null call.
    OpenFileFunction function = g_openFile.load();
    return function ? function(request) : ::GetOpenFileNameW(request);
}

BOOL ChooseColor(CHOOSECOLORW* request)
{
    EnsureCommonControls();
    if (request && !request->lpCustColors) {
        request->lpCustColors = g_customColors;
    }
    ChooseColorFunction function = g_chooseColor.load();
    return function ? function(request) : ::ChooseColorW(request);
}

PIDLIST_ABSOLUTE BrowseForFolder(BROWSEINFOW* request)
{
    EnsureCommonControls();
    BrowseFolderFunction function = g_browseFolder.load();
    return function ? function(request) : ::SHBrowseForFolderW(request);
}

void RunModalDialogHook(HWND dialog) noexcept
{
    ModalDialogHook hook = g_modalHook.load();
    if (hook) {
        // An exception leaving a noexcept function would end the process, so the hook's exceptions
        // stop here.
        try {
            hook(dialog);
        } catch (...) {
        }
    }
}

void EnsureCommonControls() noexcept
{
    static std::once_flag once;
    try {
        std::call_once(once, [] {
            INITCOMMONCONTROLSEX controls = {sizeof(controls),
                                             ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
            InitCommonControlsEx(&controls);
        });
    } catch (...) {
    }
}

} // namespace kit
