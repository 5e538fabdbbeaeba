// The settings sheet. Until its pages exist, the command only brings an open sheet
// forward.
#include "SettingsSheet.h"

#include "State.h"

void OpenSettingsSheet(HWND) {
    if (g_state.settingsSheet)
        SetForegroundWindow(g_state.settingsSheet);
}
