// Resource and control ids of the program and of its language libraries. Included by
// the resource scripts as well as by the code.
#pragma once

// The program's own resources.
#define IDI_EFFECTS_ON 50002
#define IDI_EFFECTS_OFF 50003
#define IDI_GENERIC_PROGRAM 50004
#define IDC_LANGUAGE_LIST 50005
#define IDD_LANGUAGE 50006

// Resources of a language library.
#define IDS_OLD_WINDOWS 1
#define IDS_LOAD_FAILED 3
#define IDS_START_HOOK_FAILED 4
#define IDS_LIST_FULL 5
#define IDS_ENTRY_EXISTS 6
#define IDS_SHEET_CAPTION 7
#define IDS_COLUMN_CLASS 9
#define IDS_COLUMN_PROGRAM 10
#define IDS_TRAY_CHECKBOX 11
#define IDS_SAVE_FAILED 12
#define IDD_WINDOW_PAGE 103
#define IDD_MENU_PAGE 104
#define IDD_ABOUT 120
#define IDD_EXCLUSION_PAGE 122
#define IDD_TASKBAR_PAGE 123
#define IDM_TRAY 124
#define IDB_FINDER 131
#define IDB_FINDER_DRAGGING 132
#define IDC_FINDER_CURSOR 133

// Commands of the tray menu.
#define ID_SETTINGS 40001
#define ID_EFFECTS 40002
#define ID_ABOUT 40003
#define ID_EXIT 40004
#define ID_LANGUAGE 40005

// About dialog controls.
#define IDC_ABOUT_PRODUCT 1000
#define IDC_ABOUT_COPYRIGHT 1023
#define IDC_ABOUT_FREEWARE 1024
#define IDC_ABOUT_COMMENTS 1025
#define IDC_ABOUT_ICON 1041
