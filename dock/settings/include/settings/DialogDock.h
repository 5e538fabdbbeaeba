// How the dock's dialogs reach the dock: the model inside the application's dock window,
// or another model a test puts in its place.
#pragma once

#include <windows.h>

namespace tolvane {
class ZTDock;
}

namespace settings {

// The dock the dialogs read and change; null while there is none.
tolvane::ZTDock* CurrentDock();

using DockSource = tolvane::ZTDock* (*)();
// Answers the previous source; null restores the application's dock window.
DockSource SetDockSource(DockSource source) noexcept;

// The application's dock window stops noting the item properties dialog once that is gone.
void ForgetItemPropertiesDialog(HWND dialog);

} // namespace settings
