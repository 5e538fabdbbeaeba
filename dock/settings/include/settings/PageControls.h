// Control helpers the settings pages share: the dock window they edit, where a control lies
// in its page, the value an up-down arrow asks for, the combo entry of a stored name and
// trackbar ranges.
#pragma once

#include <windows.h>

#include "foundation/OptionsTable.h"
#include "kit/String.h"

class ZTDockWnd;

namespace settings {

// The application's dock window; null when there is none.
ZTDockWnd* FetchDockWindow();

// The control's client rectangle in the coordinates of the page; empty when it is missing.
RECT ControlRectInPage(HWND page, int controlId);
// Invalidates and erases the control's client rectangle, shrunk by inset on every side.
void InvalidateControlArea(HWND page, int controlId, int inset);

// Makes the edit the up-down's buddy unless it already is. An up-down aligned beside its buddy
// narrows the buddy by its own width each time the buddy is set, so a template that already
// pairs them (UDS_AUTOBUDDY) would otherwise lose the width of a second up-down.
void SetUpDownBuddy(HWND upDown, HWND buddy);

// The up-down's own range, lower end first whichever way round it was set.
OptionRange UpDownRange(HWND upDown);

// The value of an up-down's UDN_DELTAPOS: position + delta, kept inside the up-down's range.
int UpDownNewValue(LPARAM notification);

// Selects the entry that shows the stored name: an exact match in any case first, else the
// first entry beginning with it, searching as CB_SELECTSTRING does after startAfter. Answers
// the selected index, -1 when none fits (the selection is then cleared).
int SelectComboName(HWND combo, const wchar_t* name, int startAfter);

// The number of entries of a combo box.
int ComboEntryCount(HWND combo);
// The text of a combo box entry; empty for an index outside the list.
CString ComboEntryText(HWND combo, int index);

} // namespace settings
