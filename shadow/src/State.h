// The shadow tool's process-wide state: the settings (live and the sheet's copy), the
// program values created at start-up, the shadow table and the menu-fade slots. Every
// part of the tool reads and writes these directly; tests set them the same way.
#pragma once
#include <windows.h>

constexpr int kListCapacity = 32;       // entries per EXCLUDE or INCLUDE list
constexpr int kListTextCapacity = 256;  // class name or program, terminator included
constexpr int kMenuClassCapacity = 8;
constexpr int kLanguageFileCapacity = 64;
constexpr int kShadowCapacity = 512;
constexpr int kMenuFadeSlots = 8;
constexpr int kHookMessageCount = 14;
constexpr int kPopupMessageCount = 8;

// The own-window marker in the user data of the main window and every edge window. It
// stays below 0x80000000 so 32-bit and 64-bit reads of the user data compare equal.
constexpr DWORD kOwnWindowMarker = 0x536F7276;

struct ListEntry {
    char className[kListTextCapacity];
    char program[kListTextCapacity];
};

// One look of a window shadow (WINDOW_ACTIVE or WINDOW_INACTIVE).
struct ShadowLook {
    int alpha;
    int topOffset;
    int leftOffset;
    int rightOffset;
    int bottomOffset;
    int color;  // COLORREF 0x00BBGGRR
};

struct ShadowSettings {
    char languageFile[kLanguageFileCapacity];
    int onTray;
    // WINDOW_GENERAL
    int sizeMoveHideShadow;
    int shadowFadeIn;
    int shadowPulsate;
    int innerOffset;
    int shadowSameActive;
    ShadowLook active;
    ShadowLook inactive;
    // MENU
    int menuTransparent;
    int startMenuNoTransparent;
    int menuAlpha;
    int menuFadeIn;
    int menuShadow;
    int visualStyleStartMenuShadow;
    int menuSameActive;
    // TASKBAR
    int taskbarShadow;
    int taskbarSameActive;
    int moveOverlapWindow;
    int dropToBackground;
    int taskbarTransparent;
    int taskbarAlpha;
    int noTransparentWhenMaximumWindow;
    int taskbarFadeIn;
    int excludeCount;
    ListEntry exclude[kListCapacity];
    int includeCount;
    ListEntry include[kListCapacity];
    int menuClassCount;
    char menuClassNames[kMenuClassCapacity][kListTextCapacity];
};

// Flat GDI+ graphics object; the tool uses GDI+ through its flat functions only.
struct GpGraphics;

enum EdgeIndex { EDGE_LEFT = 0, EDGE_RIGHT = 1, EDGE_BOTTOM = 2, EDGE_TOP = 3 };

struct ShadowEdge {
    HWND window;
    HDC memoryDC;
    HBITMAP dib;
    HGDIOBJ previousBitmap;
    int offset;
    int width;
    int height;
    GpGraphics* graphics;
};

enum ShadowKind { KIND_WINDOW = 1, KIND_MENU = 2, KIND_TASKBAR = 3 };

struct ShadowRecord {
    HWND target;
    int alpha;
    int inner;
    BYTE red, green, blue;
    int inSizeMove;
    int kind;
    int currentAlpha;
    int fading;
    int pulsing;
    int fadeStep;
    int pulseDelta;
    ShadowEdge edges[4];
};

struct MenuFadeSlot {
    HWND menu;
    DWORD startTime;
    int alpha;
};

// Indexes into the registered message ids, in the order the hook library knows them.
enum HookMessage {
    MSG_CREATE_WND = 0,
    MSG_DESTROY_WND,
    MSG_ADD_SHADOW,
    MSG_ACTIVATE,
    MSG_POS_CHANGING,
    MSG_POS_CHANGED,
    MSG_SIZE,
    MSG_ENTER_SIZE_MOVE,
    MSG_EXIT_SIZE_MOVE,
    MSG_MENU_FADE_IN,
    MSG_MENU_FADE_IN_CANCEL,
    MSG_SHOW_WINDOW,
    MSG_TASKBAR_FADE_IN,
    MSG_TASKBAR_FADE_OUT,
};

struct ProgramState {
    char programPath[MAX_PATH];
    char settingsPath[MAX_PATH];
    char hookLibraryPath[MAX_PATH];
    HINSTANCE instance;
    HMODULE resourceModule;  // the language library, loaded as a data file
    HWND mainWindow;
    HICON trayIcons[2];  // [0] effects on, [1] effects off
    int effectsOn;
    int hookMessagesEnabled;
    int settingsSheetOpen;
    int languageDialogOpen;
    HWND aboutWindow;
    int savedMenuAnimation;
    SIZE_T workingSetMin;
    SIZE_T workingSetMax;
    int windows2000;
    int newerWindows;
    UINT taskbarCreatedMessage;
    UINT hookMessages[kHookMessageCount];
    UINT popupMessages[kPopupMessageCount];
    HMODULE hookLibrary;
    // The settings sheet's window page, read by the records for the preview's look.
    HWND settingsSheet;
    HWND previewWindow;
    int previewRecord;
    int editedSetActive;  // 1 = WINDOW_ACTIVE, 0 = WINDOW_INACTIVE
    // Menu slots handed to the hook library with the tray menu's items.
    int taskbarCurrentAlpha;
};

extern ShadowSettings g_settings;       // the live settings
extern ShadowSettings g_sheetSettings;  // the copy the settings sheet edits
extern ProgramState g_state;
extern ShadowRecord g_shadows[kShadowCapacity];
extern MenuFadeSlot g_menuFades[kMenuFadeSlots];

// Puts the program values into their start-up state (hooks enabled, effects on, no
// preview, saved menu animation -1, table and slots cleared). Paths are kept.
void ResetProgramState();
