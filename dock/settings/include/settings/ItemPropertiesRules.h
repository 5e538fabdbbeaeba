// The window-free rules of the item properties dialog: how a docklet's link is shown and
// where a picture chosen in the image chooser is looked for.
#pragma once

#include "kit/String.h"

namespace settings {

// Item types of the two docklet kinds (second kind 4, first kind 5).
inline bool IsDockletItemType(int type) { return type == 4 || type == 5; }

// A docklet's library path without its first n characters, n the length of appFolder +
// "docklets/"; a shorter link gives an empty text.
CString DockletRelativeLink(const CString& link, const CString& appFolder);

// The icon path for a chooser result: an absolute path (browsed) and a docklet's own
// "DockletPath:" picture stay as they are; a name from the icons tree gets appFolder +
// "icons/" in front.
CString IconPathFromChoice(const CString& chosen, const CString& appFolder);

} // namespace settings
