// Where minimized windows and new-application icons go into the row, and which show
// commands are minimizes: the window-free arithmetic of minimizing into the dock.
#pragma once

namespace tolvane {

// The index a minimized-window item grows in at: a negative position counts from the end
// (-1 appends); the drag item's index wins while it has one (>= 0); a result still negative
// or beyond the row gives 0.
int MinimizeInsertIndex(int minimizePosition, int count, int dragIndex);

// The index a new-application icon grows in at: a negative position counts from the end of
// the items that are not minimized windows; a result still negative gives count. Beyond the
// row the model clamps it.
int NewIconInsertIndex(int newIconsPosition, int count, int minimizedCount);

// SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMINNOACTIVE and SW_FORCEMINIMIZE.
bool IsMinimizeCommand(int showCommand);

} // namespace tolvane

#include "foundation/ParserINI.h"

namespace tolvane {

// The item section of an item made from a path: in this order "name" (the shell's display
// name, or, when that is empty, the name's part after its last backslash or slash), "link"
// (the path), "path" (the path relative to the docklets folder, made only when the display
// name is empty) and "workFolder" (the path up to its last backslash). Empty values add no pair.
void FillPathSection(ZParserINI::Section& section, const CString& name, const CString& path,
                     const CString& displayName, const CString& dockletsFolder);

} // namespace tolvane
