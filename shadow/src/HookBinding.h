// The binding of the outside hook library: its 12 C entry points, looked up by name.
// A missing entry stays null and every call through the wrappers skips it.
#pragma once
#include <windows.h>

using StartHookFn = int(__cdecl*)(HWND mainWindow, HINSTANCE library, UINT* ids, DWORD marker);
using EndHookFn = void(__cdecl*)();
using CreateShadowAllFn = void(__cdecl*)();
using MenuTransparentFn = void(__cdecl*)(int transparent, int startMenuOpaque, int* saved, int fadeIn, int alpha);
using TaskbarTransparentFn = void(__cdecl*)(int transparent, int alpha, int opaqueWhenMaximized, int fadeIn);
using EnableHookFn = void(__cdecl*)(int on);
using WindowTestFn = int(__cdecl*)(HWND window);
using SetIncludeMenuClassNameFn = void(__cdecl*)(char** names, int count);
using SetPopupMenuItemFn = void(__cdecl*)(const char* title, int* messages, int* ids, char** texts, int count);
using SetDialogStatusFn = void(__cdecl*)(int sheetOpen, int languageDialogOpen);

struct HookBinding {
    StartHookFn startHook;
    EndHookFn endHook;
    CreateShadowAllFn createShadowAll;
    MenuTransparentFn menuTransparent;
    TaskbarTransparentFn taskbarTransparent;
    EnableHookFn enableHook;
    WindowTestFn isMenuWindow;
    WindowTestFn isAppMenuWindow;
    WindowTestFn isVisualStyleStartMenuWindow;
    SetIncludeMenuClassNameFn setIncludeMenuClassName;
    SetPopupMenuItemFn setPopupMenuItem;
    SetDialogStatusFn setDialogStatus;
};

extern HookBinding g_hooks;

// Looks the 12 entry points up in the library; entries it lacks stay null.
void BindHookLibrary(HMODULE library);
void ClearHookBinding();

// Calls that skip an unbound entry; the tests answer 0.
int HookStartHook(HWND mainWindow, HINSTANCE library, UINT* ids, DWORD marker);
void HookEndHook();
void HookCreateShadowAll();
void HookMenuTransparent(int transparent, int startMenuOpaque, int* saved, int fadeIn, int alpha);
void HookTaskbarTransparent(int transparent, int alpha, int opaqueWhenMaximized, int fadeIn);
void HookEnableHook(int on);
int HookIsMenuWindow(HWND window);
int HookIsVisualStyleStartMenuWindow(HWND window);
void HookSetIncludeMenuClassName(char** names, int count);
void HookSetPopupMenuItem(const char* title, int* messages, int* ids, char** texts, int count);
void HookSetDialogStatus(int sheetOpen, int languageDialogOpen);

// The registered names of the hook messages, in the order of their ids.
extern const char* const kHookMessageNames[14];
// Registers "TaskbarCreated", the 14 hook messages and "VoMsgPopup_00" to "VoMsgPopup_07".
void RegisterToolMessages();
