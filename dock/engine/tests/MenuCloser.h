// Closes the next popup menu this thread shows: a right click under test would otherwise
// wait in the menu's own loop for a user who is not there.
#pragma once

#include <windows.h>

namespace tolvane::test {

inline void CALLBACK CloseMenuOnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    EndMenu();
}

inline void CloseMenuSoon(UINT milliseconds = 200)
{
    SetTimer(nullptr, 0, milliseconds, CloseMenuOnTimer);
}

} // namespace tolvane::test
