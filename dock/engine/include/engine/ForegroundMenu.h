// An item's popup menu, shown from the dock window in the way the system expects of a window
// that may not be in the foreground: the dock may never take the focus on hover, and it
// starts without activation, so the user's window can hold the keyboard when the menu opens.
#pragma once

#include <windows.h>

namespace tolvane {

// Brings `owner` to the foreground, runs the menu loop of TrackPopupMenuEx(menu, flags, x, y,
// owner) and posts `owner` a WM_NULL once it has returned, the pairing the system documents
// for menus of such windows. Without the foreground the menu's loop gets neither the keys
// (Esc, arrows, Enter) nor the click outside that closes it; the posted message makes the
// next menu of the window close at the first click outside. Answers what TrackPopupMenuEx
// answered.
BOOL TrackForegroundMenu(HMENU menu, UINT flags, int x, int y, HWND owner);

} // namespace tolvane
