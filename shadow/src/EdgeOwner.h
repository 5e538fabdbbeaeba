// The hidden window that owns every edge window of the shadows. A taskbar gives a shown
// window a button unless it has an owner or is a tool window; the edges are tool windows,
// but Wine's desktop taskbar looks at the owner alone, and showed an empty button for each
// edge. The owner is never shown, activated or moved after it went to the bottom of the
// window order, where it stands below every window that casts a shadow: the system keeps
// owned windows in front of their owner, and takes them along when their owner moves.
#pragma once
#include <windows.h>

// The owner, made on first use; none when it cannot be made (the edges then have none).
HWND EdgeOwnerWindow();
// Destroys the owner (and with it any edge window still left) at the program's end.
void DestroyEdgeOwner();
