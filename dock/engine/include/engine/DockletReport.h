// The error boxes of docklet loading and creation go through one replaceable function, so
// that tests can record them instead of stopping at a modal box.
#pragma once

#include <windows.h>

#include <functional>

namespace tolvane {

// caption may be null: the system's default caption. The box has no owner and the error icon.
using DockletReporter = std::function<void(const wchar_t* text, const wchar_t* caption)>;

void ReportDockletError(const wchar_t* text, const wchar_t* caption);
// Null restores the message box.
void SetDockletReporter(DockletReporter reporter);

} // namespace tolvane
