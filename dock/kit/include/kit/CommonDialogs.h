// The common dialogs the dock opens (file open, colour, folder browser) and the modal
// dialog hook. Each goes through a function pointer that a test can replace, so that no
// system dialog has to be driven by hand; production code calls the wrappers.
#pragma once

#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

namespace kit {

using OpenFileFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
using ChooseColorFunction = BOOL(WINAPI*)(CHOOSECOLORW*);
using BrowseFolderFunction = PIDLIST_ABSOLUTE(WINAPI*)(BROWSEINFOW*);
// Called with a modal dialog's window right after its WM_INITDIALOG.
using ModalDialogHook = void (*)(HWND dialog);

// Each setter answers the previous function; null restores the system's.
OpenFileFunction SetOpenFileFunction(OpenFileFunction function) noexcept;
ChooseColorFunction SetChooseColorFunction(ChooseColorFunction function) noexcept;
BrowseFolderFunction SetBrowseFolderFunction(BrowseFolderFunction function) noexcept;
ModalDialogHook SetModalDialogHook(ModalDialogHook hook) noexcept;

BOOL GetOpenFileName(OPENFILENAMEW* request);
// A request without custom colours gets the kit's own array of 16 (the system dialog
// fails on a null array).
BOOL ChooseColor(CHOOSECOLORW* request);
PIDLIST_ABSOLUTE BrowseForFolder(BROWSEINFOW* request);
void RunModalDialogHook(HWND dialog) noexcept;

// InitCommonControlsEx for the controls the dock's dialogs use, once per process.
void EnsureCommonControls() noexcept;

} // namespace kit
