// Resource and command ids of the dock: shared by the program's own resources, the language
// libraries (which carry the dialogs, menus and numbered strings of the user interface) and
// the code that loads them. Plain #defines, since the resource compiler reads this file too.
#pragma once

// Program icon (the program's own resources and the language libraries).
#define IDI_TOLVANE 128

// Numbered strings.
#define IDS_ERROR_CAPTION 102
#define IDS_ERR_DOCK_WINDOW 103
#define IDS_ERR_HOOKS 104
#define IDS_ANIMATION_BOUNCE 105
#define IDS_SETTINGS_CAPTION 106
#define IDS_ERR_LANGUAGE 107

// Texts of the settings user interface.
#define IDS_DOCKLET_KIND_SECOND 110
#define IDS_DOCKLET_KIND_FIRST 111
#define IDS_BEHAVIOR_ALWAYS_ON_TOP 112
#define IDS_BEHAVIOR_AUTOMATIC_HIDE 113
#define IDS_BEHAVIOR_LOCKED 114
#define IDS_BEHAVIOR_MINIMIZE_TO_DOCK 115
#define IDS_BEHAVIOR_SAVE_ON_EXIT 116
#define IDS_BEHAVIOR_SAVE_ON_CHANGE 117
#define IDS_BEHAVIOR_SAVE_ITEMS 118
#define IDS_BEHAVIOR_NEW_APPLICATIONS 119
#define IDS_BEHAVIOR_MARGIN_HOTSPOT 120
#define IDS_BEHAVIOR_HIDE_TASKBAR 121
#define IDS_BEHAVIOR_NEVER_TAKE_FOCUS 122
#define IDS_BEHAVIOR_START_WITH_WINDOWS 123
#define IDS_START_CURRENT_USER 124
#define IDS_START_ALL_USERS 125
#define IDS_BEHAVIOR_MINIMIZED_WINDOW_ICON 126
#define IDS_PIXELS 128
#define IDS_EXCLUDED_APPLICATIONS 130
#define IDS_NEVER_MINIMIZED 131
#define IDS_EMPTY_LIST 132
#define IDS_LABEL_STYLE 140
#define IDS_COLOR_AUTOMATIC 141
#define IDS_COLOR_MORE 142
#define IDS_LANGUAGE_COLUMN_NAME 170
#define IDS_LANGUAGE_COLUMN_COMMENTS 171
#define IDS_LABEL_SAMPLE 190

// The about box: a template of the program's own resources, never of a language library.
#define IDD_ABOUT 100

// Dialog templates of the language libraries: the four dialogs and the seven pages of
// the settings sheet (child templates whose captions are the tab texts).
#define IDD_IMAGE_LOAD 101
#define IDD_LANGUAGE 103
#define IDD_PAGE_APPEARANCE 131
#define IDD_PAGE_POSITION 132
#define IDD_PAGE_BEHAVIOR 133
#define IDD_PAGE_LABEL 135
#define IDD_ITEM_PROPERTIES 136
#define IDD_ADD_DOCKLET 139
#define IDD_PAGE_EXCLUSIONS 140
#define IDD_PAGE_PERFORMANCE 141
#define IDD_PAGE_MENU 147

// The dock menu: sub-menu 0 the settings commands (position 5: the twelve positions),
// sub-menu 1 the item commands, sub-menu 2 the commands of minimized-window items.
#define IDR_DOCK_MENU 130

// Commands (low word of WM_COMMAND's wParam).
#define ID_DOCK_EXIT 0x8003
#define ID_DOCK_ADD_SEPARATOR 0x8004
#define ID_DOCK_ADD_DOCKLET 0x8005
#define ID_DOCK_SETTINGS 0x8006
#define ID_DOCK_LANGUAGE 0x8007
#define ID_DOCK_MAGNIFICATION 0x8008
#define ID_DOCK_ALWAYS_ON_TOP 0x8009
#define ID_DOCK_LOCKED 0x800B
#define ID_POSITION_BOTTOM_LEFT 0x800D
#define ID_POSITION_BOTTOM_CENTER 0x800E
#define ID_POSITION_BOTTOM_RIGHT 0x800F
#define ID_POSITION_LEFT_TOP 0x8010
#define ID_POSITION_LEFT_CENTER 0x8011
#define ID_POSITION_LEFT_BOTTOM 0x8012
#define ID_POSITION_RIGHT_TOP 0x8013
#define ID_POSITION_RIGHT_CENTER 0x8014
#define ID_POSITION_RIGHT_BOTTOM 0x8015
#define ID_POSITION_TOP_LEFT 0x8016
#define ID_POSITION_TOP_CENTER 0x8017
#define ID_POSITION_TOP_RIGHT 0x8018
#define ID_ITEM_PROPERTIES 0x8019
#define ID_ITEM_KEEP 0x801A
#define ID_ITEM_EXCLUDE 0x801B
#define ID_ITEM_REMOVE 0x801C
#define ID_ITEM_CLOSE_APPLICATION 0x801D
#define ID_DOCK_AUTOHIDE 0x8021
#define ID_DOCK_MINIMIZE_TO_DOCK 0x8022
