// The open modeless dialogs and property sheets of a thread. The thread's message loop
// offers each message to them before TranslateMessage, so that Tab, Enter and Esc work
// in a modeless window as in a modal one. Windows enter on creation and leave when they
// are destroyed; the kit's dialog and sheet templates do both.
#pragma once

#include <windows.h>

namespace kit {

class ModelessWindows
{
public:
    enum class Kind { Dialog, Sheet };

    static void Add(HWND window, Kind kind);
    static void Remove(HWND window) noexcept;
    static bool Contains(HWND window) noexcept;

    // Gives the message to the modeless window it belongs to: IsDialogMessageW for a
    // dialog, PropSheet_IsDialogMessage for a sheet (which is then destroyed when it
    // has no current page any more, as after Esc or Enter). Answers TRUE when consumed.
    static BOOL PreTranslateMessage(MSG* message) noexcept;
};

} // namespace kit
