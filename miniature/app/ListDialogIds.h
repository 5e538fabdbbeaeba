// Ids of the exclusion and window colour dialogs and their entry dialogs.
#pragma once

#define IDD_EXCLUDEWINDOWS 148
#define IDD_EXCLUDETEXT 150
#define IDD_WINDOWCOLORS 170
#define IDD_SETWINDOWCOLOR 171

#define IDC_LIST_ADD 3
#define IDC_LIST_REMOVE 4
#define IDC_LIST_VIEW 1015
#define IDC_ENTRY_TEXT 1033
#define IDC_LIST_EDIT 1048
#define IDC_ENTRY_CHANGECOLOR 1049
#define IDC_ENTRY_SWATCH 1051
